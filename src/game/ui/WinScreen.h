#pragma once
// WinScreen: the reward for a won level.
//
// - On LevelPassed: the reward is computed and shown, the panel opens over a
//   dark shade that swallows every tap, the confetti plays and the win sound.
// - Collect plainly (the panel's collect button: the reward through the coin
//   counter) or tripled (the triple-collect button credits three times the
//   reward itself); either closes the panel: taps reach the game again at
//   once, and the world progress bar animates.
// - When that animation ends the shade fades out over 1 s and the world map
//   opens with its unlock animation if the next world can be bought now, or
//   else the rate-us prompt when it is due; in every case the next level
//   starts (GameController::PlayLevel).
//
// The reward: max(5, ((10^world index x n) x 0.05) x (Workers x Strength x 8))
// in single precision, n the number of the level that comes next, truncated
// to a coin amount.
//
// While the panel is up the back key collects the plain reward (Next).
// Clearing progress closes it at once without paying. Leaving the app (pause
// or quit) with the panel up collects the plain reward into the save.
//
// Widgets are authored (all required but the map, its panel and the prompt).

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CollectX3Button.h"

#include <cstdint>

namespace game
{

class CoinsPanel;
class CollectX3Button;
class MapPanel;
class MapScreen;
class RateUsScreen;
class WorldProgress;

class WinScreen : public engine::Component
{
public:
    static constexpr float ShownShadeAlpha = 150.0f / 255.0f;
    static constexpr float ShadeFadeSeconds = 1.0f;
    static constexpr std::uint64_t MinReward = 5;

    // Authored.
    void SetShade(engine::ui::Image* shade) { m_Shade = shade; }
    void SetContent(engine::GameObject* content) { m_Content = content; }
    void SetClose(engine::ui::Button* button) { m_Close = button; }
    void SetMoney(engine::ui::Text* text) { m_Money = text; }
    void SetCollectX3(CollectX3Button* button);
    void SetCoinPanel(CoinsPanel* coins);
    void SetConfetti(engine::GameObject* confetti) { m_Confetti = confetti; }
    void SetWorldProgress(WorldProgress* progress);
    void SetMapScreen(MapScreen* map);
    void SetMapPanel(MapPanel* panel);
    void SetRateUs(RateUsScreen* rateUs);

    void Show();
    void UpdateView();
    void Next();
    void Close();

    std::uint64_t LastReward() const { return m_LastReward; }
    engine::ui::Button* CloseButton() const { return m_Close.Get(); }
    CollectX3Button* CollectX3() const { return m_CollectX3.Get(); }
    bool Shown() const
    {
        const engine::GameObject* content = m_Content.Get();
        return content != nullptr && content->ActiveSelf();
    }

    // The plain reward of the level that comes next (see above).
    static std::uint64_t ComputeReward(std::int32_t workersLevel, std::int32_t strengthLevel,
                                       std::int32_t worldIndex, std::int32_t levelNumber);

protected:
    void Awake() override;

private:
    void OnProgressShown();
    // Progress is being cleared: the panel and its shade go at once, unpaid,
    // and the progress animation stops (nothing opens, no level starts).
    void OnClearingProgress();
    // The app is paused or quits with the panel up: its plain reward is
    // credited now, before the save, and the panel closes (so it is never
    // paid twice).
    void OnLeaving();

    engine::Ref<engine::ui::Image> m_Shade;
    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::ui::Button> m_Close;
    engine::Ref<engine::ui::Text> m_Money;
    engine::Ref<CollectX3Button> m_CollectX3;
    engine::Ref<CoinsPanel> m_CoinPanel;
    engine::Ref<engine::GameObject> m_Confetti;
    engine::Ref<WorldProgress> m_WorldProgress;
    engine::Ref<MapScreen> m_MapScreen;
    engine::Ref<MapPanel> m_MapPanel;
    engine::Ref<RateUsScreen> m_RateUs;
    std::uint64_t m_LastReward = 0;
};

} // namespace game
