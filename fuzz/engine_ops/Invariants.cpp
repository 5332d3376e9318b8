// What must hold after every frame of the engine-operations fuzz target, after
// every Instantiate, and once everything is torn down.

#include "OpsWorld.h"

#include <algorithm>

namespace fuzzops
{

namespace
{

// Counts the object, its components and everything below it. An object with two components and one
// child that has one component gives 3 + 2 = 5, in the same unit as Object::LiveCount.
std::uint32_t CountTree(const engine::GameObject& object)
{
    std::uint32_t count = 1 + static_cast<std::uint32_t>(object.Components().size());
    const engine::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        count += CountTree(transform.GetChild(i).GetGameObject());
    }
    return count;
}

} // namespace

// Recursive walk from a root, for which parentActive is passed as true. With loaded false, as for
// the template scene, the test for objects still being destroyed is left out.
void World::CheckHierarchy(const engine::GameObject& object, bool parentActive, bool loaded)
{
    if (object.ActiveInHierarchy() != (parentActive && object.ActiveSelf()))
    {
        Fail("active-in-hierarchy does not match the object's flag and its ancestors'");
    }
    if (loaded && object.IsBeingDestroyed())
    {
        Fail("an object being destroyed outlived the frame");
    }
    const engine::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        const engine::GameObject& child = transform.GetChild(i).GetGameObject();
        if (child.GetTransform().Parent() != &transform || child.GetScene() != object.GetScene())
        {
            Fail("a child's parent or scene is not its parent's");
        }
        // The value passed down was verified against the object's own flag and ancestors just
        // above, so each level can rely on the one before it.
        CheckHierarchy(child, object.ActiveInHierarchy(), loaded);
    }
}

// Compares the engine's state with what the components and hooks recorded while the frame ran. It
// depends on the snapshot Frames takes just before each frame, so it has to run after exactly one
// frame.
void World::CheckAfterFrame()
{
    engine::Engine& engine = *m_Engine;
    const std::uint64_t frame = engine.GetTime().FrameCount();
    for (const engine::Scene* scene : engine.Scenes().LoadedScenes())
    {
        for (const auto& root : scene->Roots())
        {
            if (root->GetTransform().Parent() != nullptr || root->GetScene() != scene)
            {
                Fail("a root object has a parent or names another scene");
            }
            CheckHierarchy(*root, true, true);
        }
    }
    for (const auto& root : engine.Scenes().TemplateScene().Roots())
    {
        CheckHierarchy(*root, true, false);
    }

    for (const engine::Ref<FuzzComponent>& handle : m_Components)
    {
        const FuzzComponent* component = handle.Get();
        // Handles of destroyed components stay in the list and read as null, so they are passed
        // over.
        if (component == nullptr)
        {
            continue;
        }
        const Record& record = component->Rec();
        const engine::GameObject& object = component->GetGameObject();
        if (IsTemplate(object))
        {
            if (record.Awakes != 0)
            {
                Fail("a component of a template woke");
            }
            continue;
        }
        if (record.Destroys != 0)
        {
            Fail("a component outlived the frame of its OnDestroy");
        }
        // The component's own Enabled flag is not consulted: a disabled component on an active
        // object must still have had its Awake.
        if (object.ActiveInHierarchy() && record.Awakes != 1)
        {
            Fail("a component of an object active in a loaded scene never woke");
        }
        // Live follows the OnEnable and OnDisable calls, so this catches a missing call as well as
        // a surplus one.
        if (record.Live != (component->Enabled() && object.ActiveInHierarchy()))
        {
            Fail("a component's OnEnable/OnDisable state does not match its flag and its object's");
        }
        // Only components that were live throughout are held to this. One that was disabled and
        // enabled again during the frame has Live true at both ends, but its Disables went from,
        // say, 2 to 3, and that excuses a missed Update.
        if (record.LiveBeforeFrame && record.Live && record.Disables == record.DisablesBeforeFrame &&
            record.LastUpdateFrame != frame)
        {
            Fail("a component that stayed live through a frame was not updated in it");
        }
    }

    for (const RoutineEntry& entry : m_Routines)
    {
        // Entries stay in the list after their routine ends, so finished ones are skipped.
        if (!engine.Routines().IsRunning(entry.Handle))
        {
            continue;
        }
        const engine::Component* owner = entry.Owner.Get();
        if (owner == nullptr)
        {
            Fail("a routine outlived its owner");
        }
        if (!owner->GetGameObject().ActiveInHierarchy() || IsTemplate(owner->GetGameObject()))
        {
            Fail("a routine runs on an inactive object or a template");
        }
    }

    for (const TweenEntry& entry : m_Tweens)
    {
        // HasTarget tells a tween that never had a target, which may go on, from one whose target
        // has since been destroyed.
        if (entry.HasTarget && entry.Handle.IsActive() && !entry.Target)
        {
            Fail("a tween outlived its target");
        }
    }

    for (const HookEntry& hook : m_Hooks)
    {
        // A hook is excused when it was not registered as the frame began or was removed in the
        // course of it.
        if (hook.RegisteredBeforeFrame && hook.Registered && !hook.RemovedInFrame &&
            hook.LastRunFrame != frame)
        {
            Fail("a frame hook was skipped in a frame it was registered for");
        }
    }
}

// Walks a fresh copy, adds its objects and components to the pools later operations pick from, and
// checks that references were remapped. With originalIds null it still tracks and pings, but the
// comparisons with the original tree cannot fail.
void World::CheckInstantiated(engine::GameObject& copy, const std::vector<engine::ObjectId>* originalIds)
{
    const auto inOriginal = [&](engine::ObjectId id)
    {
        return originalIds != nullptr && !id.IsNull() &&
               std::find(originalIds->begin(), originalIds->end(), id) != originalIds->end();
    };
    Track(m_Objects, engine::Ref<engine::GameObject>(&copy));
    std::vector<FuzzComponent*> components;
    copy.GetComponents(components);
    for (FuzzComponent* component : components)
    {
        Track(m_Components, engine::Ref<FuzzComponent>(component));
        // A Link to something outside the original tree may stay as it was; only one that leads
        // back into that tree is wrong.
        if (inOriginal(component->Link.Id()))
        {
            Fail("a copied Ref still points into the original tree");
        }
        // Cleared first, so that a Ping that reaches no component leaves null here and not the
        // result of the previous round.
        LastPinged = nullptr;
        component->Ping();
        if (LastPinged != nullptr && inOriginal(LastPinged->Id()))
        {
            Fail("a copied callback still calls into the original tree");
        }
    }
    engine::Transform& transform = copy.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        CheckInstantiated(transform.GetChild(i).GetGameObject(), originalIds);
    }
}

// Run calls this once the input or the operation budget is used up, so callbacks fired by the
// unloading start no further operations.
void World::CheckTeardown()
{
    engine::SceneManager& scenes = m_Engine->Scenes();
    for (;;)
    {
        // The list is fetched again on each round, since it shrinks with every unload.
        std::vector<engine::Scene*> loaded = scenes.LoadedScenes();
        loaded.pop_back(); // the persistent scene
        if (loaded.empty())
        {
            break;
        }
        scenes.Unload(*loaded.front());
    }
    engine::Scene& persistent = scenes.PersistentScene();
    // The persistent scene is not unloaded like the others, so it is emptied root by root. The
    // loop ends only because DestroyImmediate takes the root off the list before it returns.
    while (!persistent.Roots().empty())
    {
        m_Engine->DestroyImmediate(*persistent.Roots().back());
    }
    if (m_Engine->Routines().Count() != 0)
    {
        Fail("routines outlived every object");
    }
    // Templates belong to no loaded scene and are still alive at this point, so they are counted
    // and allowed for; anything else above the baseline is a leak.
    std::uint32_t templates = 0;
    for (const auto& root : scenes.TemplateScene().Roots())
    {
        templates += CountTree(*root);
    }
    if (engine::Object::LiveCount() != m_BaselineObjects + templates)
    {
        Fail("objects outlived the unload of every scene");
    }
    // The driver was built on a reference to the engine, so it goes first. After that even the
    // templates must be gone, and the count must be back at the baseline exactly.
    m_Driver.reset();
    m_Engine.reset();
    if (engine::Object::LiveCount() != m_BaselineObjects)
    {
        Fail("objects outlived the engine");
    }
}

} // namespace fuzzops
