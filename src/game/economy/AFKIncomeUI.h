#pragma once
// AFKIncomeUI: the offline-income panel, inactive until AFKIncome shows it.
//
// - Show(income, onCollect): shows the amount, offers three times it on the
//   triple-collect button, and activates the panel.
// - Collect(): the plain collect button; credits the income once and closes.
// - Close(): calls onCollect and hides the panel; the triple-collect button's
//   Rewarded runs it after that button has credited three times the income.
//
// Widgets: the amount text is kept as a plain string (MoneyText()); the plain
// collect button's click calls Collect() once the widgets are bound.

#include "engine/event/Callback.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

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
    void SetCollectX3(CollectX3Button* button);
    void SetCoinsPanel(CoinsPanel* coins);

    void Show(std::uint64_t income, engine::Action onCollect);
    void Collect();
    void Close();

    std::uint64_t Income() const { return m_Income; }
    const std::string& MoneyText() const { return m_Money; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::string m_Money;
    engine::Ref<CollectX3Button> m_CollectX3;
    engine::Ref<CoinsPanel> m_CoinsPanel;
    std::uint64_t m_Income = 0;
    engine::Action m_OnCollect;
};

} // namespace game
