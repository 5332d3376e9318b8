#pragma once
// UpgradeButton: a HUD button that buys one upgrade (Speed, Workers or
// Strength) of the current world.
//
// - View: price ("MAX" at the maximum) and level ("lv.N" / "lv.MAX"), and
//   the affordable or unaffordable look (marker, background, price material,
//   scale 1 or 0.9 over 0.1 s). The look switches only when affordability
//   changes; it starts as the authored affordable look.
// - A tap buys the upgrade and plays the upgrade effect, or, when it cannot,
//   shakes the button sideways for 0.1 s. Every shake starts from the
//   button's resting x (one still running is stopped and put back first), so
//   quick taps never walk it off its place. The press behaviour (shrink and
//   click) runs only while the upgrade is affordable.
// - On a win the button slides down to -2.75 times its resting height; at the
//   next level start it slides back (0.5 s each), in its own column.
//
// Widgets are authored (all required): price and level texts, marker,
// background image, the two backgrounds and price materials, the effect.

#include "engine/assets/FontMaterial.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScalableButton.h"

#include <cstdint>
#include <optional>

namespace game
{

class UpgradeButton : public ScalableButton
{
public:
    enum class Type : std::int32_t
    {
        Speed = 0,
        Workers = 1,
        Strength = 2,
    };

    static constexpr float CantUpgradeScale = 0.9f;
    static constexpr float LookSeconds = 0.1f;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float HiddenFactor = -2.75f;
    static constexpr float ShakeSeconds = 0.1f;
    static constexpr float ShakeStrength = 30.0f;
    static constexpr int ShakeVibrato = 50;

    // Authored.
    void SetType(Type type) { m_Type = type; }
    Type GetType() const { return m_Type; }
    void SetUpgradeFX(engine::ParticleSystem* effect) { m_UpgradeFX = effect; }
    void SetPrice(engine::ui::Text* text) { m_Price = text; }
    void SetLevel(engine::ui::Text* text) { m_Level = text; }
    // Optional: the coin beside the price, hidden once the price reads "MAX".
    void SetPriceIcon(engine::GameObject* icon) { m_PriceIcon = icon; }
    void SetCanUpgradeMarker(engine::GameObject* marker) { m_CanUpgrade = marker; }
    void SetBack(engine::ui::Image* back) { m_Back = back; }
    void SetBacks(engine::Sprite canUpgrade, engine::Sprite cantUpgrade)
    {
        m_CanUpgradeBack = std::move(canUpgrade);
        m_CantUpgradeBack = std::move(cantUpgrade);
    }
    void SetPriceMaterials(engine::FontMaterial canUpgrade, engine::FontMaterial cantUpgrade)
    {
        m_CanUpgradePriceMat = std::move(canUpgrade);
        m_CantUpgradePriceMat = std::move(cantUpgrade);
    }

    void Upgrade();
    bool TryUpgrade();
    void UpdateView();
    void Activate(bool active);
    void OnCoinsChanged(std::uint64_t count);
    void OnLevelStarted();
    void OnLevelPassed();

    bool LastCanUpgrade() const { return m_LastCanUpgrade; }

protected:
    void Start() override;
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;

private:
    engine::ui::RectTransform& Rect();
    // Stops a shake under way and puts the button back at its resting x.
    void EndShake();

    Type m_Type = Type::Speed;
    engine::Ref<engine::ParticleSystem> m_UpgradeFX;
    engine::Ref<engine::ui::Text> m_Price;
    engine::Ref<engine::ui::Text> m_Level;
    engine::Ref<engine::GameObject> m_PriceIcon;
    engine::Ref<engine::GameObject> m_CanUpgrade;
    engine::Ref<engine::ui::Image> m_Back;
    engine::Sprite m_CanUpgradeBack;
    engine::Sprite m_CantUpgradeBack;
    engine::FontMaterial m_CanUpgradePriceMat;
    engine::FontMaterial m_CantUpgradePriceMat;
    bool m_LastCanUpgrade = true;
    float m_StartY = 0.0f;
    float m_StartX = 0.0f; // its resting x, where every shake starts and ends
    engine::Tween m_Shake;
    engine::Ref<engine::ui::RectTransform> m_Rect;
    // What the level and price texts were last told, and which texts: every
    // coin change refreshes the view, and most leave both texts as they are.
    struct ShownTexts
    {
        engine::ObjectId Level;
        engine::ObjectId Price;
        std::int32_t LevelNumber = 0;
        std::uint64_t PriceValue = 0;
        bool Max = false;

        friend bool operator==(const ShownTexts&, const ShownTexts&) = default;
    };
    std::optional<ShownTexts> m_ShownTexts;
};

} // namespace game
