#include "game/ui/CoinsPanel.h"

#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/LongExtensions.h"

namespace game
{

void CoinsPanel::Start()
{
    if (CoinsSystem* coins = CoinsSystem::Instance())
    {
        coins->CoinsCountChanged.Subscribe(this, &CoinsPanel::OnCoinsCountChanged);
        OnCoinsCountChanged(coins->Coins());
    }
    if (engine::GameObject* label = m_AddedLabel.Get())
    {
        const glm::vec3 position = label->GetTransform().LocalPosition();
        m_AddedMoneyStartPos = {position.x, position.y};
    }
}

void CoinsPanel::OnCoinsCountChanged(std::uint64_t count)
{
    m_Text = LongExtensions::FormatNumber(count);
}

void CoinsPanel::AddCoins(std::uint64_t count)
{
    engine::Engine& engine = engine::Engine::Current();
    m_AddedMoney.assign(1, '+');
    m_AddedMoney += LongExtensions::FormatNumber(count);
    ++m_BurstsPlayed;
    if (engine::ParticleSystem* effect = m_MoneyCircleFX.Get())
    {
        effect->Play(true);
    }

    if (engine::GameObject* label = m_AddedLabel.Get())
    {
        label->SetActive(true);
        engine::Transform& transform = label->GetTransform();
        const float z = transform.LocalPosition().z;
        transform.SetLocalPosition({m_AddedMoneyStartPos, z});
        transform.SetLocalScale(glm::vec3(1.0f));
        const engine::Ref<engine::GameObject> labelRef = label;
        engine.Tweens().DelayedCall(
            LabelHoldSeconds,
            [labelRef, z]
            {
                engine::GameObject* target = labelRef.Get();
                if (target == nullptr)
                {
                    return;
                }
                auto& tweens = engine::Engine::Current().Tweens();
                tweens.Scale(*target, glm::vec3(0.0f), LabelLeaveSeconds).SetRealTime();
                tweens.LocalMove(*target, {LabelLeavePosition, z}, LabelLeaveSeconds).SetRealTime();
            },
            true, this);
    }

    // The credit is its own real-time call rather than the label tween's
    // completion, and bound to no object: the label is shared by every call
    // and its tweens may be killed, the credit must land exactly once anyway.
    engine.Tweens().DelayedCall(
        LabelHoldSeconds + LabelLeaveSeconds,
        [count]
        {
            if (CoinsSystem* coins = CoinsSystem::Instance())
            {
                coins->AddCoins(count);
            }
        },
        true);
}

} // namespace game
