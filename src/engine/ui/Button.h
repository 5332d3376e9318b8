#pragma once
// Button: a tappable element with a click event and visual selection states.
//
// - OnClick is raised when the pointer is released over the button that got
//   the down, while the button is interactable (its own flag and every UI
//   group above it) - a drag that a scroll view took over does not click.
// - States: Disabled when not interactable; else Pressed while held with the
//   pointer over it; else Selected when it was the last thing pressed; else
//   Highlighted while hovered; else Normal.
// - Each change of state calls DoStateTransition(state, instant); the default
//   tints TargetGraphic with the state's colour (fading over FadeDuration
//   seconds of real time unless instant). Derived buttons replace it, e.g. to
//   scale instead.
// - InstantClearState() forgets pointer and selection at once and shows
//   Normal instantly; it runs when the button is disabled or deactivated.
//   Derived buttons may extend it (call the base first).

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/SelectionState.h"

#include <glm/vec4.hpp>

namespace engine::ui
{

struct ColorBlock
{
    glm::vec4 Normal{1.0f};
    glm::vec4 Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 Selected{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 Disabled{0.78f, 0.78f, 0.78f, 0.5f};

    glm::vec4 For(SelectionState state) const;
};

class Button : public Component, public IPointerHandler
{
public:
    Event<> OnClick;

    Button() = default;
    // A copy (Instantiate) has no running tint fade and no pointer state.
    Button(const Button& other);

    // The graphic the default transition tints (null: the Graphic on this object).
    Ref<Graphic> TargetGraphic;
    ColorBlock Colors;
    float FadeDuration = 0.1f;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Its own flag, every UI group above, and active and enabled.
    bool IsInteractable() const;

    SelectionState CurrentState() const { return m_State; }
    bool IsPressed() const { return m_PointerDown && m_PointerInside; }

    // Pointer reactions (the event system calls them).
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    bool IsSelectable() const override { return true; }

    std::uint8_t ObjectMarks() const override { return MarkButton; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void DoStateTransition(SelectionState state, bool instant);
    virtual void InstantClearState();

    // Works out the state and runs the transition when it changed.
    void EvaluateAndTransition(bool instant);

private:
    SelectionState ComputeState() const;
    Graphic* Target() const;

    Tween m_TintTween;
    glm::vec4 m_TintFrom{1.0f};
    glm::vec4 m_TintTo{1.0f};
    SelectionState m_State = SelectionState::Normal;
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
    bool m_Transitioned = false; // a first transition ran
    // The HierarchyEpoch at the last Update's look at the state (0: none yet).
    std::uint64_t m_CheckedEpoch = 0;
};

} // namespace engine::ui
