/*
 * Answers how the groups on an object and its ancestors combine, by walking from the object up
 * through its parents. The three static queries share that walk and differ only in their visitor:
 * alpha multiplies through the whole chain, while the two yes/no questions end at the first group
 * that says no. Nothing is cached here; the setters for interactability and parent handling bump
 * the HierarchyEpoch instead, so callers that keep an answer can tell it is old.
 */
#include "engine/ui/UIGroup.h"

#include "engine/object/GameObject.h"

#include <memory>

namespace engine::ui
{

namespace
{

// Calls visit(group) for each live group from the object upwards until one
// ignores its parents; stops early when visit returns false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit)
{
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
    {
        const GameObject& holder = t->GetGameObject();
        if (!holder.HasMark(MarkUIGroup)) // most hold none: skipped without a type test
        {
            continue;
        }
        bool stop = false;
        for (const std::unique_ptr<Component>& component : holder.Components())
        {
            const UIGroup* group = detail::As<const UIGroup>(static_cast<const Component*>(component.get()));
            if (group == nullptr || !group->Enabled() || group->IsDestroyed())
            {
                continue;
            }
            if (!visit(*group))
            {
                return;
            }
            // Remembered rather than acted on at once, so that further groups on the same object
            // still count before the walk ends below the parent.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop)
        {
            return;
        }
    }
}

} // namespace

UIGroup::~UIGroup()
{
    HierarchyEpoch::Bump(); // also when it goes without being destroyed first (its object freed)
}

void UIGroup::SetInteractable(bool interactable)
{
    // Setting the same value again must not bump the epoch, or every such call would make cached
    // answers look stale.
    if (m_Interactable != interactable)
    {
        m_Interactable = interactable;
        HierarchyEpoch::Bump();
    }
}

void UIGroup::SetIgnoreParentGroups(bool ignore)
{
    if (m_IgnoreParentGroups != ignore)
    {
        m_IgnoreParentGroups = ignore;
        HierarchyEpoch::Bump();
    }
}

float UIGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object,
                 [&](const UIGroup& group)
                 {
                     // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
                     alpha *= group.Alpha();
                     return true;
                 });
    return alpha;
}

bool UIGroup::AllowsRaycasts(const GameObject& object)
{
    bool allows = true;
    ForEachGroup(object,
                 [&](const UIGroup& group)
                 {
                     allows = group.BlocksRaycasts();
                     return allows;
                 });
    return allows;
}

bool UIGroup::AllowsInteraction(const GameObject& object)
{
    bool allows = true;
    ForEachGroup(object,
                 [&](const UIGroup& group)
                 {
                     allows = group.Interactable();
                     return allows;
                 });
    return allows;
}

} // namespace engine::ui
