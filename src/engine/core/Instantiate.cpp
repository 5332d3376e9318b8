/*
 * Copies a template tree and brings the copy to life in a scene. The public forms all end in
 * InstantiateTree, which first builds the whole copy asleep and detached and turns its inner
 * references to the copies. Only then does it attach the tree, set its pose and active flags, and
 * wake it, so the first handler to run already finds a complete tree.
 */
#include "engine/core/Engine.h"
#include "engine/object/CloneContext.h"

#include <cassert>

namespace engine
{

// Without a pose the copy keeps the original's local position and rotation, now relative to its
// new parent.
GameObject& Engine::Instantiate(const GameObject& original, Transform* parent)
{
    return InstantiateTree(original, parent, nullptr, nullptr, nullptr, nullptr);
}

GameObject& Engine::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                Transform* parent)
{
    return InstantiateTree(original, parent, &position, &rotation, nullptr, nullptr);
}

// `wanted` names a component of the original tree, and `counterpart` receives its copy; it is set
// to null when the tree does not contain `wanted`.
GameObject& Engine::InstantiateTree(const GameObject& original, Transform* parent, const glm::vec3* position,
                                    const glm::quat* rotation, const Component* wanted,
                                    Component** counterpart)
{
    std::unique_ptr<GameObject> copy;
    {
        // The scope closes before anything wakes, so handlers run outside this context.
        CloneContext context; // records the Refs copied below
        struct Copier
        {
            CloneContext& Context;
            const Component* Wanted;
            Component* Counterpart;

            std::unique_ptr<GameObject> Copy(const GameObject& source, Transform* parent)
            {
                auto object = std::make_unique<GameObject>(source.m_Name);
                object->m_ActiveSelf = source.m_ActiveSelf;
                object->m_Transform.m_Parent = parent;
                object->m_Transform.m_LocalPosition = source.m_Transform.m_LocalPosition;
                object->m_Transform.m_LocalRotation = source.m_Transform.m_LocalRotation;
                object->m_Transform.m_LocalScale = source.m_Transform.m_LocalScale;
                Context.Map(source.Id(), object->Id());
                for (const auto& component : source.m_Components)
                {
                    // Every attached one, those on their way out too: a copy made
                    // from a destruction's handlers is whole, and its references
                    // into the tree all turn to the copy.
                    assert(component->m_Cloner != nullptr &&
                           "a component of a template is not copy-constructible");
                    std::unique_ptr<Component> clone = component->m_Cloner(*component);
                    // Lets the copy serve as an original for further copies.
                    clone->m_Cloner = component->m_Cloner;
                    clone->m_GameObject = object.get();
                    Context.Map(component->Id(), clone->Id());
                    if (component.get() == Wanted)
                    {
                        Counterpart = clone.get();
                    }
                    object->m_Marks |= clone->ObjectMarks();
                    // Added directly, without OnAttached, so no component wakes while the tree is
                    // half built.
                    object->m_Components.push_back(std::move(clone));
                }
                for (const auto& child : source.m_Transform.m_Children)
                {
                    // The child keeps a raw pointer to this transform. It stays valid because the
                    // object lives on the heap, and moving its unique_ptr does not move it.
                    object->m_Transform.m_Children.push_back(Copy(*child, &object->m_Transform));
                }
                return object;
            }
        } copier{context, wanted, nullptr};
        copy = copier.Copy(original, parent);
        // Waits until the tree is complete: a component on the root may refer to the last child,
        // whose copy has no id until it is made.
        context.Remap();
        if (counterpart != nullptr)
        {
            *counterpart = copier.Counterpart;
        }
    }

    GameObject& result = *copy;
    Scene* scene = parent != nullptr ? parent->GetGameObject().GetScene() : &m_Scenes.SpawnScene();
    if (parent != nullptr)
    {
        parent->m_Children.push_back(std::move(copy));
    }
    else
    {
        scene->m_Roots.push_back(std::move(copy));
    }
    // Must come before waking, since CanWake refuses an object without a loaded scene.
    result.SetSceneRecursive(scene);
    if (result.TreeHasMarks())
    {
        HierarchyEpoch::Bump(); // a copied canvas, group or button
    }
    if (position != nullptr)
    {
        result.m_Transform.SetPosition(*position);
    }
    if (rotation != nullptr)
    {
        result.m_Transform.SetRotation(*rotation);
    }
    // The copy was made asleep: work out its hierarchy flags and wake it whole.
    const Transform* parentTransform = result.m_Transform.Parent();
    const bool parentActive =
        parentTransform == nullptr || parentTransform->GetGameObject().ActiveInHierarchy();
    std::vector<Component*> toWake;
    struct Flags
    {
        static void Set(GameObject& object, bool parentActive)
        {
            // Parents are settled before children: under an active parent, a copy with
            // m_ActiveSelf false makes its child inactive even if the child's own flag is true.
            object.m_ActiveInHierarchy = parentActive && object.m_ActiveSelf;
            for (const auto& child : object.m_Transform.m_Children)
            {
                Set(*child, object.m_ActiveInHierarchy);
            }
        }
    };
    Flags::Set(result, parentActive);
    if (parentTransform != nullptr && parentTransform->GetGameObject().IsBeingDestroyed())
    {
        // Marked before the collecting below, which skips marked objects.
        MarkTree(result); // goes with its parent, never woken
    }
    // In a scene that is not loaded yet the copy stays asleep, and WakeScene can collect it later.
    if (scene->IsLoaded())
    {
        CollectToWake(result, toWake);
        Wake(toWake);
    }
    return result;
}

} // namespace engine
