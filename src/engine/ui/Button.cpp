/*
 * Derives one visual state from the pointer, selection and interactable flags and shows it as a
 * tint on a graphic. The pointer and selection callbacks record a flag and call
 * EvaluateAndTransition, which works the state out afresh and runs DoStateTransition when it
 * differs from m_State. Update does the same when the hierarchy epoch has moved. OnEnable and
 * InstantClearState skip that comparison and set the state directly, with an instant tint.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UIGroup.h"

#include <glm/common.hpp>

namespace engine::ui
{

glm::vec4 ColorBlock::For(SelectionState state) const
{
    switch (state)
    {
    case SelectionState::Normal:
        return Normal;
    case SelectionState::Highlighted:
        return Highlighted;
    case SelectionState::Pressed:
        return Pressed;
    case SelectionState::Selected:
        return Selected;
    case SelectionState::Disabled:
        return Disabled;
    }
    return Normal;
}

// Members missing from the list start at their defaults. That includes OnClick, so a copy does not
// carry the original's handlers, and m_Transitioned, so the copy's first evaluation applies a
// tint.
Button::Button(const Button& other)
    : Component(other), IPointerHandler(other), TargetGraphic(other.TargetGraphic), Colors(other.Colors),
      FadeDuration(other.FadeDuration), m_Interactable(other.m_Interactable)
{
}

void Button::SetInteractable(bool interactable)
{
    if (m_Interactable == interactable)
    {
        return;
    }
    m_Interactable = interactable;
    EvaluateAndTransition(false);
}

bool Button::IsInteractable() const
{
    return m_Interactable && IsActiveAndEnabled() && UIGroup::AllowsInteraction(GetGameObject());
}

Graphic* Button::Target() const
{
    if (Graphic* graphic = TargetGraphic.Get())
    {
        return graphic;
    }
    return GetComponent<Graphic>();
}

void Button::Awake()
{
    if (!TargetGraphic)
    {
        TargetGraphic = GetComponent<Graphic>();
    }
}

void Button::OnEnable()
{
    // Applied without comparing to m_State, so the graphic gets its tint even when the state is
    // the one the button last had.
    m_State = ComputeState();
    m_Transitioned = true;
    DoStateTransition(m_State, true);
}

void Button::OnDisable()
{
    InstantClearState();
}

void Button::Update()
{
    // Picks up changes no call announced: a UI group's interactable flag, a
    // group added or gone, the button moved under or out of one. Each of them
    // bumps the epoch; the pointer, the own flag and the enabled state
    // evaluate where they change.
    const std::uint64_t epoch = HierarchyEpoch::Current();
    if (epoch == m_CheckedEpoch)
    {
        return;
    }
    m_CheckedEpoch = epoch;
    EvaluateAndTransition(false);
}

SelectionState Button::ComputeState() const
{
    // The order of the tests is the priority. A selected button held with the pointer over it is
    // Pressed; slide off it and IsPressed() turns false while m_PointerDown stays true, so it
    // shows Selected.
    if (!IsInteractable())
    {
        return SelectionState::Disabled;
    }
    if (IsPressed())
    {
        return SelectionState::Pressed;
    }
    if (m_HasSelection)
    {
        return SelectionState::Selected;
    }
    if (m_PointerInside)
    {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Button::EvaluateAndTransition(bool instant)
{
    if (!IsActiveAndEnabled())
    {
        return;
    }
    const SelectionState state = ComputeState();
    // m_State starts as Normal, so without m_Transitioned a button whose first state is Normal
    // would never get its Normal colour.
    if (state != m_State || !m_Transitioned)
    {
        m_State = state;
        m_Transitioned = true;
        DoStateTransition(state, instant);
    }
}

void Button::DoStateTransition(SelectionState state, bool instant)
{
    Graphic* target = Target();
    if (target == nullptr)
    {
        return;
    }
    // A fade still running would go on writing its own tint over the new one.
    m_TintTween.Kill();
    const glm::vec4 to = Colors.For(state);
    Engine* engine = Engine::TryCurrent();
    if (instant || FadeDuration <= 0.0f || engine == nullptr || !IsActiveAndEnabled())
    {
        target->SetTint(to);
        return;
    }
    // Starts from the tint on screen, not from the old state's colour, so an interrupted fade does
    // not jump. Released halfway from 1.0 to 0.78, the next fade starts at 0.89.
    m_TintFrom = target->Tint();
    m_TintTo = to;
    // The graphic may be destroyed during the fade, so the callback holds a Ref and checks it at
    // each step.
    Ref<Graphic> graphic(target);
    m_TintTween = engine->Tweens()
                      .Float(0.0f, 1.0f, FadeDuration,
                             Callback<float>(
                                 [this, graphic](float t)
                                 {
                                     if (Graphic* g = graphic.Get())
                                     {
                                         g->SetTint(glm::mix(m_TintFrom, m_TintTo, t));
                                     }
                                 }),
                             this)
                      .SetEase(Ease::Linear)
                      .SetRealTime();
}

void Button::InstantClearState()
{
    m_PointerInside = false;
    m_PointerDown = false;
    m_HasSelection = false;
    // Set directly because ComputeState answers Disabled for a button that is not active and
    // enabled.
    m_State = SelectionState::Normal;
    m_Transitioned = true;
    DoStateTransition(SelectionState::Normal, true);
}

void Button::OnPointerEnter(const PointerEventData&)
{
    m_PointerInside = true;
    EvaluateAndTransition(false);
}

void Button::OnPointerExit(const PointerEventData&)
{
    m_PointerInside = false;
    EvaluateAndTransition(false);
}

void Button::OnPointerDown(const PointerEventData&)
{
    if (!IsInteractable())
    {
        return;
    }
    m_PointerDown = true;
    // EventSystem::Press sends the down before the enter. Without this line IsPressed() would stay
    // false until the enter came.
    m_PointerInside = true;
    EvaluateAndTransition(false);
}

void Button::OnPointerUp(const PointerEventData&)
{
    // Cleared even when not interactable, so a button switched off while held is not still Pressed
    // when switched on again.
    m_PointerDown = false;
    EvaluateAndTransition(false);
}

void Button::OnPointerClick(const PointerEventData&)
{
    // Checked again here, since the button may have stopped being interactable after the down.
    if (IsInteractable())
    {
        OnClick.Raise();
    }
}

void Button::OnSelect()
{
    m_HasSelection = true;
    EvaluateAndTransition(false);
}

void Button::OnDeselect()
{
    m_HasSelection = false;
    EvaluateAndTransition(false);
}

} // namespace engine::ui
