#pragma once
// UIGroup: settings shared by everything below an object.
//  - Alpha multiplies the alpha of every image and text inside.
//  - BlocksRaycasts false: nothing inside catches taps (they fall through).
//  - Interactable false: buttons inside do not react.
//  - IgnoreParentGroups: groups above this one do not count.
// Inactive objects' and disabled groups have no effect.
// A change of Interactable or IgnoreParentGroups bumps the HierarchyEpoch, so
// that buttons know when to look at their groups again.

#include "engine/object/GameObject.h"

namespace engine::ui
{

class UIGroup final : public Component
{
public:
    UIGroup() = default;
    UIGroup(const UIGroup&) = default;
    ~UIGroup() override;

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined settings of the groups over `object` (itself included).
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

    std::uint8_t ObjectMarks() const override { return MarkUIGroup; }

private:
    float m_Alpha = 1.0f;
    bool m_BlocksRaycasts = true;
    bool m_Interactable = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine::ui
