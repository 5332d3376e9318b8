#pragma once
// AFKIncomeUI: the offline-income panel, inactive until AFKIncome shows it.
//
// - Show(income, onCollect, awaySeconds): shows the amount with the coin icon
//   and how long the player was away (the pay counts up to 15 minutes of it),
//   offers three times the amount on the triple-collect button, and activates
//   the panel.
// - Collect(): the plain collect button's click; credits the income once
//   through the coin counter and closes.
// - While the panel is up the back key collects plainly (Collect).
// - Close(): calls onCollect and hides the panel; the triple-collect button's
//   Rewarded runs it after that button has credited three times the income.
//
// Widgets (all required, set when the screen is assembled): the amount text
// (its sprite 0 is the coin icon), the triple-collect button, the plain
// collect button and the HUD coin counter. They are wired the first time the
// panel is shown.

#include "engine/event/Callback.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CollectX3Button.h"

#include <cstdint>
#include <string>

namespace game
{

class CoinsPanel;
class CollectX3Button;

class AFKIncomeUI : public engine::Component
{
public:
    // Authored.
    void SetMoney(engine::ui::Text* text) { m_Money = text; }
    // Optional: the line that says how long the player was away and that
    // the pay counts up to the offline cap.
    void SetAway(engine::ui::Text* text) { m_Away = text; }
    void SetCollectX3(CollectX3Button* button);
    void SetClose(engine::ui::Button* button) { m_Close = button; }
    void SetCoinsPanel(CoinsPanel* coins);

    // awaySeconds: the whole time away (before the cap), for the away line.
    void Show(std::uint64_t income, engine::Action onCollect, std::int64_t awaySeconds = 0);
    // "45 s", "12 min", "2 h 5 min", "3 d 4 h": the time away as the panel shows it.
    static std::string AwayText(std::int64_t seconds);
    void Collect();
    void Close();

    std::uint64_t Income() const { return m_Income; }
    // The widgets, for whoever taps them.
    engine::ui::Button* CloseButton() const { return m_Close.Get(); }
    CollectX3Button* CollectX3() const { return m_CollectX3.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // Progress is being cleared: the panel goes unpaid (the level waiting for
    // it is replaced by the new game's first level).
    void OnClearingProgress();
    // The app is paused or quits with the panel up: the plain income is
    // credited before the save (whose leave time is the moment of writing,
    // so it is never paid again) and the panel closes.
    void OnLeaving();

    engine::Ref<engine::ui::Text> m_Money;
    engine::Ref<engine::ui::Text> m_Away;
    engine::Ref<CollectX3Button> m_CollectX3;
    engine::Ref<engine::ui::Button> m_Close;
    engine::Ref<CoinsPanel> m_CoinsPanel;
    std::uint64_t m_Income = 0;
    engine::Action m_OnCollect;
};

} // namespace game
