#include "engine/ui/UIGroup.h"

#include "engine/object/GameObject.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace engine::ui
{

namespace
{

// Whether the object holds a UIGroup at all. Buttons ask about every
// ancestor each frame and most hold none: an exact type test (UIGroup is
// final) is far cheaper than the casts of GetComponents.
bool MayHoldGroup(const GameObject& object)
{
    for (const std::unique_ptr<Component>& component : object.Components())
    {
        if (component == nullptr)
        {
            continue;
        }
        const Component& held = *component; // typeid of a plain reference: no call inside it
        if (typeid(held) == typeid(UIGroup))
        {
            return true;
        }
    }
    return false;
}

// Calls visit(group) for each live group from the object upwards until one
// ignores its parents; stops early when visit returns false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit)
{
    std::vector<UIGroup*> groups;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
    {
        if (!MayHoldGroup(t->GetGameObject()))
        {
            continue;
        }
        groups.clear();
        t->GetGameObject().GetComponents(groups);
        bool stop = false;
        for (UIGroup* group : groups)
        {
            if (!group->Enabled())
            {
                continue;
            }
            if (!visit(*group))
            {
                return;
            }
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop)
        {
            return;
        }
    }
}

} // namespace

float UIGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object,
                 [&](const UIGroup& group)
                 {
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
