// The operations of the engine-operations fuzz target and the routine and
// callbacks through which they are issued from inside the engine.

#include "OpsWorld.h"

#include "engine/routine/Waits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace fuzzops
{

namespace
{

World* Current = nullptr; // for the captureless getter and setter of property tweens
// CW_FUZZ_TRACE=1 prints each operation, indented by how deep in callbacks it runs.
const bool Tracing = std::getenv("CW_FUZZ_TRACE") != nullptr;

constexpr int MaxDepth = 5;                    // callbacks nested inside callbacks
constexpr std::uint32_t MaxLiveObjects = 3000; // beyond this, operations that create do nothing

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Maps a byte onto an entry: byte 200 in a list of 7 gives index 200 % 7 = 4. An empty list gives
// null, which also avoids a modulo by zero. The pointer leads into the vector, so it should be
// used before anything can grow that list.
template <class T>
T* PickFrom(std::vector<T>& list, std::uint8_t byte)
{
    return list.empty() ? nullptr : &list[byte % list.size()];
}

// One byte yields all three coordinates. Byte 77 gives 77 % 8 = 5, 77 / 8 % 8 = 1 and 77 / 64 = 1,
// so the vector is (1e6, 1, 1). Only two bits are left for z, which therefore takes one of the
// first four values.
glm::vec3 PickVector(World& world)
{
    static constexpr std::array<float, 8> Values = {0.0f, 1.0f, -2.5f, 10.0f, 1e-6f, 1e6f, -1.0f, 0.5f};
    const std::uint8_t byte = world.Byte();
    return {Values[byte % 8], Values[(byte / 8) % 8], Values[(byte / 64) % 4]};
}

// Runs operations in the middle of a tween's read. The target is passed on as busy, so none of
// them can destroy it immediately before its Property is read. The cast holds because MakeTween
// hands this getter only to tweens of a FuzzComponent.
glm::vec3 GetProperty(engine::Object& target)
{
    Current->RunSome(&target);
    return static_cast<FuzzComponent&>(target).Property;
}

void SetProperty(engine::Object& target, glm::vec3 value)
{
    static_cast<FuzzComponent&>(target).Property = value;
}

// A routine that runs a few operations between waits of every kind.
engine::Routine ScriptRoutine(World* world, engine::Ref<FuzzComponent> self)
{
    // At most twelve rounds, each running some operations and then choosing a wait from one byte;
    // a remainder of 7 ends the routine early.
    for (int step = 0; step < 12; ++step)
    {
        // The owner is held as a Ref, not a pointer, so its destruction during a wait can be
        // noticed here without touching freed memory.
        if (!self)
        {
            World::Fail("a routine ran after its owner was destroyed");
        }
        world->RunSome(self.Get());
        switch (world->Byte() % 8)
        {
        case 0:
            co_await engine::WaitForNextFrame{};
            break;
        case 1:
            co_await engine::WaitForSeconds(world->PickSeconds());
            break;
        case 2:
            co_await engine::WaitForSecondsRealtime(world->PickSeconds());
            break;
        case 3:
        {
            // The condition captures this counter by reference. That works because it is a local
            // of the coroutine, whose frame stays in place while the wait is pending.
            int polls = 0;
            co_await engine::WaitUntil(
                [world, self, &polls]()
                {
                    if (!self)
                    {
                        World::Fail("a wait condition was polled after its owner was destroyed");
                    }
                    world->RunSome(self.Get());
                    // The wait ends by the fourth poll at the latest, or sooner when the input is
                    // used up or a bit says so.
                    return world->Done() || ++polls > 3 || world->Bit();
                });
            break;
        }
        case 4:
            // MakeTween may find no target and hand back an empty tween, so awaiting one of those
            // is exercised as well.
            co_await world->MakeTween();
            break;
        case 5:
            // The awaited routine may belong to a different component from the one that owns this
            // script.
            if (FuzzComponent* other = world->PickComponent())
            {
                co_await other->Member();
            }
            break;
        case 6:
            // The handle picked may be null, may belong to a routine that has already ended, or
            // may be this routine's own.
            co_await world->PickRoutine();
            break;
        default:
            co_return;
        }
    }
}

} // namespace

// The live-object baseline is taken before the engine exists, so whatever the engine itself
// creates counts above it and must be gone at the end. Current is a single global, so only one
// World may exist at a time.
World::World(Bytes& bytes) : m_Bytes(bytes)
{
    Current = this;
    m_BaselineObjects = engine::Object::LiveCount();
    m_Engine = std::make_unique<engine::Engine>();
    m_Driver = std::make_unique<engine::HeadlessDriver>(*m_Engine);
    engine::Scene& main = m_Engine->Scenes().CreateScene("Main");
    // The main scene is finished at once, so the first operation already has a loaded scene to
    // work in.
    m_Engine->Scenes().FinishBuilding(main);
}

World::~World()
{
    // The same order as in CheckTeardown, the driver before the engine it refers to. After a full
    // Run both are already empty and these calls do nothing.
    m_Driver.reset();
    m_Engine.reset();
    Current = nullptr;
}

// Prints the broken rule and aborts, which the fuzzer reports as a crash together with the input
// that led to it.
void World::Fail(const char* rule)
{
    std::fprintf(stderr, "engine-ops rule broken: %s\n", rule);
    std::abort();
}

// Operations run until the input or the budget is used up. Then come a few closing frames, in
// which Op does nothing any more, and the teardown checks.
void World::Run()
{
    while (!m_Bytes.Done() && m_OpsLeft > 0)
    {
        Op();
    }
    // Frame operations may have spent the whole budget, so it is raised to at least 3 to make sure
    // the closing frames really run.
    m_FramesLeft = std::max(m_FramesLeft, 3);
    Frames(3);
    CheckTeardown();
}

// Entry point for operations issued from inside engine callbacks. busy is the object whose
// callback is on the stack, or null when there is none; CanDestroyNow consults these to protect
// callers that are still running. The depth limit keeps callbacks that set off other callbacks
// from recursing without end.
void World::RunSome(const engine::Object* busy)
{
    if (m_Depth >= MaxDepth || m_Bytes.Done())
    {
        return;
    }
    ++m_Depth;
    m_Busy.push_back(busy);
    // Zero to three operations: a byte of 6 gives 6 % 4 = 2. Op checks the budget itself, so a
    // count read here may be cut short.
    for (int count = Byte() % 4; count > 0; --count)
    {
        Op();
    }
    m_Busy.pop_back();
    --m_Depth;
}

bool World::IsTemplate(const engine::GameObject& object) const
{
    return object.GetScene() == &m_Engine->Scenes().TemplateScene();
}

// Hands out an index and not a reference, so components can keep it while the list of records
// grows.
std::size_t World::NewRecord()
{
    m_Records.emplace_back();
    return m_Records.size() - 1;
}

// Null when nothing has been tracked yet or when the entry picked has been destroyed since, so
// callers have to test the result.
FuzzComponent* World::PickComponent()
{
    auto* entry = PickFrom(m_Components, Byte());
    return entry != nullptr ? entry->Get() : nullptr;
}

// With templates false, picking a template counts as finding nothing; there is no second try with
// another entry.
engine::GameObject* World::PickObject(bool templates)
{
    auto* entry = PickFrom(m_Objects, Byte());
    engine::GameObject* object = entry != nullptr ? entry->Get() : nullptr;
    return object != nullptr && (templates || !IsTemplate(*object)) ? object : nullptr;
}

engine::RoutineHandle World::PickRoutine()
{
    auto* entry = PickFrom(m_Routines, Byte());
    return entry != nullptr ? entry->Handle : engine::RoutineHandle{};
}

// Ordinary durations are mixed with awkward ones: zero, half a frame and a whole frame at 60 Hz, a
// negative value, infinity and NaN. Waits, tween durations and tween delays all draw from this
// table.
float World::PickSeconds()
{
    static constexpr std::array<float, 12> Values = {
        0.0f, 1.0f / 60.0f, 0.05f, 0.25f, 1.0f, 2.5f, 10.0f, -1.0f, Infinity, NaN, 1e9f, 1.0f / 120.0f};
    return Values[Byte() % Values.size()];
}

void World::TrackRoutine(engine::RoutineHandle handle, engine::Component& owner)
{
    // A refused start gives a null handle, which has nothing to follow.
    if (!handle.IsNull())
    {
        Track(m_Routines, RoutineEntry{handle, engine::Ref<engine::Component>(&owner)});
    }
}

// An object may not be destroyed on the spot while a callback of anything in its tree is still
// running, since that callback would return into freed memory. Destroying a parent is therefore
// refused while a component of its child is busy.
bool World::CanDestroyNow(const engine::GameObject& object) const
{
    for (const engine::Object* busy : m_Busy)
    {
        // A busy entry is either a game object or a component, and a component stands for the
        // object that owns it. A null entry fails both casts and blocks nothing.
        const engine::GameObject* owner = dynamic_cast<const engine::GameObject*>(busy);
        if (const auto* component = dynamic_cast<const engine::Component*>(busy))
        {
            owner = &component->GetGameObject();
        }
        if (owner != nullptr && owner->GetTransform().IsChildOf(object.GetTransform()))
        {
            return false;
        }
    }
    return true;
}

// Only the very component that is busy is protected; others on the same object may be destroyed at
// once.
bool World::CanDestroyNow(const engine::Component& component) const
{
    return std::find(m_Busy.begin(), m_Busy.end(), &component) == m_Busy.end();
}

// Decodes and performs one operation. The bytes that follow the operation number are its
// arguments, read as they are needed, so changing the order or number of reads gives existing
// inputs a different meaning.
void World::Op()
{
    if (m_OpsLeft <= 0 || m_Bytes.Done())
    {
        return;
    }
    // Spent before the operation runs, so operations nested inside it draw on the same shrinking
    // budget. Instantiate also compares this counter to tell whether nested operations ran.
    --m_OpsLeft;
    engine::Engine& engine = *m_Engine;
    // Running frames and changing scenes are allowed only outside callbacks, because a callback
    // may itself be running in the middle of a frame or a scene change.
    const bool topLevel = m_Depth == 0;
    // The limit is counted from the baseline, so objects that existed before this world do not use
    // it up.
    const bool room = engine::Object::LiveCount() < m_BaselineObjects + MaxLiveObjects;
    const std::uint8_t op = Byte() % 24;
    if (Tracing)
    {
        // Indexed by the operation number, so the order must follow the cases of the switch below.
        static constexpr std::array<const char*, 24> Names = {"CreateRoot",
                                                              "CreateChild",
                                                              "AddComponent",
                                                              "Destroy(object)",
                                                              "Destroy(component)",
                                                              "DestroyImmediate(object)",
                                                              "DestroyImmediate(component)",
                                                              "SetActive",
                                                              "SetEnabled",
                                                              "SetParent",
                                                              "Sibling",
                                                              "Instantiate",
                                                              "StartRoutine",
                                                              "StopRoutine",
                                                              "MakeTween",
                                                              "KillTweens",
                                                              "Subscribe",
                                                              "RaiseSignal",
                                                              "Frames",
                                                              "SetTimeScale",
                                                              "SceneOp",
                                                              "SurvivesUnload",
                                                              "Link",
                                                              "Hook"};
        // The star takes the field width from the argument, padding an empty string: depth 3
        // indents by 6 spaces.
        std::fprintf(stderr, "%*s%s\n", m_Depth * 2, "", Names[op]);
    }
    switch (op)
    {
    case 0:
        if (room)
        {
            CreateRoot();
        }
        break;
    case 1:
        // The pick stands ahead of the test for room, so its byte is consumed whether or not a
        // child can be made. The parent may be a template, in which case the child is part of that
        // template.
        if (engine::GameObject* parent = PickObject(true); parent != nullptr && room)
        {
            Track(m_Objects, engine::Ref<engine::GameObject>(&parent->CreateChild("child")));
        }
        break;
    case 2:
        if (engine::GameObject* object = PickObject(true); object != nullptr && room)
        {
            static constexpr std::array<int, 4> Orders = {0, -1, 1, -500};
            // The mask and the order are read in statements of their own, since C++ leaves the
            // evaluation order of call arguments open and the same input must replay the same way.
            const std::uint8_t mask = Byte();
            const int order = Orders[Byte() % Orders.size()];
            FuzzComponent& component = object->AddComponent<FuzzComponent>(*this, mask, order);
            Track(m_Components, engine::Ref<FuzzComponent>(&component));
        }
        break;
    case 3:
        // No CanDestroyNow test here, unlike the immediate form: a busy object may be marked, and
        // CheckAfterFrame expects it to be gone once the frame is over.
        if (engine::GameObject* object = PickObject(false))
        {
            engine.Destroy(*object);
        }
        break;
    case 4:
        if (FuzzComponent* component = PickComponent();
            component != nullptr && !IsTemplate(component->GetGameObject()))
        {
            engine.Destroy(*component);
        }
        break;
    case 5:
        if (engine::GameObject* object = PickObject(false); object != nullptr && CanDestroyNow(*object))
        {
            engine.DestroyImmediate(*object);
        }
        break;
    case 6:
        if (FuzzComponent* component = PickComponent();
            component != nullptr && !IsTemplate(component->GetGameObject()) && CanDestroyNow(*component))
        {
            engine.DestroyImmediate(*component);
        }
        break;
    case 7:
        if (engine::GameObject* object = PickObject(true))
        {
            object->SetActive(Bit());
        }
        break;
    case 8:
        if (FuzzComponent* component = PickComponent())
        {
            component->SetEnabled(Bit());
        }
        break;
    case 9:
    {
        engine::GameObject* object = PickObject(false);
        // Null stands for moving the object to the root level, whether the bit chose that or the
        // pick found nothing.
        engine::GameObject* parent = Bit() ? nullptr : PickObject(false);
        const bool worldStays = Bit();
        // Refuses a parent that lies below the object itself, which would close the hierarchy into
        // a loop.
        if (object != nullptr &&
            (parent == nullptr || !parent->GetTransform().IsChildOf(object->GetTransform())))
        {
            object->GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr,
                                             worldStays);
        }
        break;
    }
    case 10:
        if (engine::GameObject* object = PickObject(true))
        {
            const std::uint8_t how = Byte();
            engine::Transform& transform = object->GetTransform();
            if (how % 3 == 0)
            {
                // Gives indices from -2 to 5, so values off either end of the sibling list are
                // tried too. A byte of 21 gives 21 / 3 % 8 - 2 = 5.
                transform.SetSiblingIndex(static_cast<int>(how / 3 % 8) - 2);
            }
            else if (how % 3 == 1)
            {
                transform.SetAsFirstSibling();
            }
            else
            {
                transform.SetAsLastSibling();
            }
        }
        break;
    case 11:
        if (room)
        {
            Instantiate();
        }
        break;
    case 12:
        StartRoutine();
        break;
    case 13:
        if (Bit())
        {
            // The entry may be for a routine that has already ended, so stopping a stale handle is
            // covered.
            if (auto* entry = PickFrom(m_Routines, Byte()))
            {
                engine.Routines().Stop(entry->Handle);
            }
        }
        else if (FuzzComponent* component = PickComponent())
        {
            component->StopAllRoutines();
        }
        break;
    case 14:
        MakeTween();
        break;
    case 15:
        KillTweens();
        break;
    case 16:
        Subscribe();
        break;
    case 17:
        // A handler may raise the signal again while it is being raised. Handlers issue operations
        // only through RunSome, so its depth limit bounds the nesting.
        m_Signal.Raise(m_Depth);
        break;
    case 18:
        if (topLevel)
        {
            Frames(1 + Byte() % 4);
        }
        break;
    case 19:
    {
        // Includes a stopped clock, a negative scale, NaN, infinity and a huge factor, all of
        // which the frames that follow have to cope with.
        static constexpr std::array<float, 8> Scales = {0.0f, 0.25f, 1.0f, 4.0f, NaN, Infinity, -1.0f, 1e30f};
        engine.GetTime().SetTimeScale(Scales[Byte() % Scales.size()]);
        break;
    }
    case 20:
        if (topLevel)
        {
            const std::uint8_t which = Byte() % 3;
            // When 0 is drawn but there is no room, control falls through to the last branch and
            // the active scene is changed instead.
            if (which == 0 && room)
            {
                LoadScene();
            }
            else if (which == 1)
            {
                UnloadScene();
            }
            else
            {
                std::vector<engine::Scene*> scenes = engine.Scenes().LoadedScenes();
                scenes.pop_back(); // never the persistent scene
                if (!scenes.empty())
                {
                    engine.Scenes().SetActiveScene(*scenes[Byte() % scenes.size()]);
                }
            }
        }
        break;
    case 21:
        // Only root objects are marked; a child that is picked is left alone.
        if (engine::GameObject* object = PickObject(false);
            object != nullptr && object->GetTransform().Parent() == nullptr)
        {
            object->MarkSurvivesUnload();
        }
        break;
    case 22:
        if (FuzzComponent* component = PickComponent())
        {
            // An unlucky pick clears the Link, and a template is a valid target. Link and Ping
            // matter when the component is copied, as CheckInstantiated follows both to see where
            // they lead.
            component->Link = engine::Ref<engine::GameObject>(PickObject(true));
            FuzzComponent* target = PickComponent();
            component->Ping =
                target != nullptr ? engine::Bind(target, &FuzzComponent::OnPing) : engine::Action{};
        }
        break;
    default:
        AddHook();
        break;
    }
}

// Steps one frame at a time, because the checks compare the state just before a frame with the
// state just after it. The shared budget caps the total, so fewer frames than asked for may run.
void World::Frames(int count)
{
    for (int i = 0; i < count && m_FramesLeft > 0; ++i)
    {
        --m_FramesLeft;
        for (const engine::Ref<FuzzComponent>& handle : m_Components)
        {
            if (const FuzzComponent* component = handle.Get())
            {
                // Remembers whether the component was live and how often it had been disabled,
                // from which CheckAfterFrame works out whether it stayed live throughout.
                Record& record = component->Rec();
                record.LiveBeforeFrame = record.Live;
                record.DisablesBeforeFrame = record.Disables;
            }
        }
        for (HookEntry& hook : m_Hooks)
        {
            // AddHook also sets RemovedInFrame for removals made between frames, so it is cleared
            // here and then speaks only of the coming frame.
            hook.RegisteredBeforeFrame = hook.Registered;
            hook.RemovedInFrame = false;
        }
        m_Driver->Frames(1);
        CheckAfterFrame();
    }
}

void World::CreateRoot()
{
    engine::SceneManager& scenes = m_Engine->Scenes();
    engine::Scene* scene = scenes.ActiveScene();
    // Another loaded scene is used on a set bit, or by necessity when no scene is active. The list
    // includes the persistent scene, so the modulo below has at least one entry to work with.
    if (Bit() || scene == nullptr)
    {
        const std::vector<engine::Scene*> loaded = scenes.LoadedScenes();
        scene = loaded[Byte() % loaded.size()];
    }
    engine::GameObject& object = scene->CreateGameObject("root");
    if (Bit())
    {
        object.SetActive(false);
    }
    Track(m_Objects, engine::Ref<engine::GameObject>(&object));
}

// Fills a scene before FinishBuilding is called on it, so its objects and components are set up
// while it is not yet loaded. The counter gives each scene a different name.
void World::LoadScene()
{
    engine::Scene& scene = m_Engine->Scenes().CreateScene("Scene" + std::to_string(++m_ScenesMade));
    for (int roots = Byte() % 3; roots > 0; --roots)
    {
        engine::GameObject& object = scene.CreateGameObject("root");
        Track(m_Objects, engine::Ref<engine::GameObject>(&object));
        if (Bit())
        {
            FuzzComponent& component = object.AddComponent<FuzzComponent>(*this, Byte(), 0);
            Track(m_Components, engine::Ref<FuzzComponent>(&component));
        }
        if (Bit())
        {
            object.SetActive(false);
        }
    }
    // A template, built alongside: it must never wake.
    if (Bit())
    {
        engine::GameObject& object = m_Engine->Scenes().TemplateScene().CreateGameObject("template");
        Track(m_Objects, engine::Ref<engine::GameObject>(&object));
        FuzzComponent& component = object.AddComponent<FuzzComponent>(*this, Byte(), 0);
        Track(m_Components, engine::Ref<FuzzComponent>(&component));
    }
    // Read ahead of FinishBuilding because callbacks run by that call may consume bytes of their
    // own.
    const bool makeActive = Bit();
    m_Engine->Scenes().FinishBuilding(scene);
    if (makeActive && scene.IsLoaded())
    {
        m_Engine->Scenes().SetActiveScene(scene);
    }
}

void World::UnloadScene()
{
    std::vector<engine::Scene*> scenes = m_Engine->Scenes().LoadedScenes();
    scenes.pop_back(); // never the persistent scene
    // Nothing is left when the persistent scene was the only one loaded. Main can be unloaded too,
    // which is why other operations test for a missing active scene.
    if (!scenes.empty())
    {
        m_Engine->Scenes().Unload(*scenes[Byte() % scenes.size()]);
    }
}

// Copies in one of three ways: 0 takes an object, 1 an object with a position and no rotation, 2
// goes through one of its components. The original may be a template, but a template picked as the
// parent counts as none.
void World::Instantiate()
{
    engine::Engine& engine = *m_Engine;
    const std::uint8_t how = Byte() % 3;
    FuzzComponent* component = how == 2 ? PickComponent() : nullptr;
    engine::GameObject* original =
        how == 2 ? (component != nullptr ? &component->GetGameObject() : nullptr) : PickObject(true);
    engine::GameObject* parent = Bit() ? PickObject(false) : nullptr;
    // A copy without a parent is made only when there is an active scene.
    if (original == nullptr || (parent == nullptr && engine.Scenes().ActiveScene() == nullptr))
    {
        return;
    }
    // What the copy must not point into: the original's tree as it is now.
    std::vector<engine::ObjectId> originalIds;
    struct Collect
    {
        static void Tree(const engine::GameObject& object, std::vector<engine::ObjectId>& out)
        {
            // Identifiers of objects and components are both collected, since a Link leads to an
            // object and a Ping to a component.
            out.push_back(object.Id());
            for (const auto& c : object.Components())
            {
                // One whose OnDestroy ran is not copied: references to it stay.
                if (const auto* fuzz = dynamic_cast<const FuzzComponent*>(c.get());
                    fuzz == nullptr || fuzz->Rec().Destroys == 0)
                {
                    out.push_back(c->Id());
                }
            }
            for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
            {
                Tree(object.GetTransform().GetChild(i).GetGameObject(), out);
            }
        }
    };
    // Collected before the copy is made, because waking the copy may run operations that change
    // the original's tree.
    Collect::Tree(*original, originalIds);

    engine::Transform* parentTransform = parent != nullptr ? &parent->GetTransform() : nullptr;
    const int opsBefore = m_OpsLeft;
    engine::GameObject* copy = nullptr;
    if (how == 0)
    {
        copy = &engine.Instantiate(*original, parentTransform);
    }
    else if (how == 1)
    {
        copy = &engine.Instantiate(*original, PickVector(*this), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                   parentTransform);
    }
    else
    {
        // The component form returns the copied component; its game object is the root that
        // CheckInstantiated expects.
        copy = &engine.Instantiate(*component, parentTransform).GetGameObject();
    }
    // Waking the copy may have run operations that change either tree; the
    // remapping is checked only when none ran.
    CheckInstantiated(*copy, m_OpsLeft == opsBefore ? &originalIds : nullptr);
}

void World::StartRoutine()
{
    FuzzComponent* component = PickComponent();
    if (component == nullptr)
    {
        return;
    }
    // Noted before the start, as the routine may run its first steps within that call and destroy
    // the component.
    const bool onTemplate = IsTemplate(component->GetGameObject());
    // Holding a Ref lets the code below find out whether the owner survived the start.
    const engine::Ref<FuzzComponent> owner(component);
    const engine::RoutineHandle handle = Bit() ? component->StartRoutine(component->Member())
                                               : component->StartRoutine(ScriptRoutine(this, owner));
    // The engine must answer a start on a template with a null handle.
    if (onTemplate && !handle.IsNull())
    {
        Fail("a routine was started on a template");
    }
    if (FuzzComponent* alive = owner.Get())
    {
        TrackRoutine(handle, *alive);
    }
}

// Kinds 0 to 5 animate an object, 6 a component's property, 7 a plain float and 8 is a delayed
// call. The result is tracked for CheckAfterFrame and KillTweens, and returned so that a script
// routine can await it. With no suitable target, kinds 0 to 6 return an empty tween that is not
// tracked.
engine::Tween World::MakeTween()
{
    engine::TweenManager& tweens = m_Engine->Tweens();
    const std::uint8_t kind = Byte() % 9;
    const float duration = PickSeconds();
    engine::Tween tween;
    engine::Object* target = nullptr;
    if (kind <= 5)
    {
        engine::GameObject* object = PickObject(false);
        if (object == nullptr)
        {
            return {};
        }
        target = object;
        const glm::vec3 to = PickVector(*this);
        switch (kind)
        {
        case 0:
            tween = tweens.Move(*object, to, duration);
            break;
        case 1:
            tween = tweens.LocalMove(*object, to, duration);
            break;
        case 2:
            tween = tweens.Scale(*object, to, duration);
            break;
        case 3:
            tween = tweens.Rotate(*object, glm::quat(glm::radians(to)), duration);
            break;
        case 4:
            tween = tweens.ShakePosition(*object, duration, to, Byte() % 12, Bit());
            break;
        default:
        {
            const std::array<glm::vec3, 3> points = {to, PickVector(*this), PickVector(*this)};
            // Passes the first one to three points of the array, so a path of a single point
            // occurs as well.
            tween = tweens.Path(*object, std::span<const glm::vec3>(points.data(), 1 + Byte() % 3), duration);
            break;
        }
        }
    }
    else
    {
        // A template is treated as no component at all. Kinds 7 and 8 can do without a target,
        // while kind 6 has nothing to animate and gives up.
        FuzzComponent* component = PickComponent();
        if (component != nullptr && IsTemplate(component->GetGameObject()))
        {
            component = nullptr;
        }
        target = component;
        // A null Ref alone could mean a destroyed target or none at all, so the callbacks capture
        // hasTarget next to it to tell the two apart.
        const engine::Ref<engine::Object> targetRef(target);
        const bool hasTarget = target != nullptr;
        if (kind == 6)
        {
            if (component == nullptr)
            {
                return {};
            }
            tween = tweens.Property(*component, &GetProperty, &SetProperty, PickVector(*this), duration);
        }
        else if (kind == 7)
        {
            tween = tweens.Float(
                0.0f, 1.0f, duration,
                [this, targetRef, hasTarget](float)
                {
                    if (hasTarget && !targetRef)
                    {
                        Fail("a float tween stepped for a destroyed target");
                    }
                    // The target counts as busy while these operations run, so they cannot destroy
                    // it immediately under the tween that is stepping.
                    RunSome(targetRef.Get());
                },
                target);
        }
        else
        {
            tween = tweens.DelayedCall(
                duration,
                [this, targetRef, hasTarget]
                {
                    if (hasTarget && !targetRef)
                    {
                        Fail("a delayed call ran for a destroyed target");
                    }
                    RunSome(targetRef.Get());
                },
                Bit(), target);
        }
    }
    // Each of the low five bits switches on one option: a byte of 10 is 2 + 8, so it sets a delay
    // and an ease and leaves the rest as they were.
    const std::uint8_t settings = Byte();
    if ((settings & 1) != 0)
    {
        // The loop count runs from -1 to 3, so zero and a negative count are tried too.
        tween.SetLoops(static_cast<int>(Byte() % 5) - 1,
                       Bit() ? engine::LoopType::Yoyo : engine::LoopType::Restart);
    }
    if ((settings & 2) != 0)
    {
        tween.SetDelay(PickSeconds());
    }
    if ((settings & 4) != 0)
    {
        tween.SetRealTime(Bit());
    }
    if ((settings & 8) != 0)
    {
        // The modulo keeps the value between 0 and InOutBounce, so an ease declared after that one
        // would not be reached.
        tween.SetEase(static_cast<engine::Ease>(Byte() % (static_cast<int>(engine::Ease::InOutBounce) + 1)));
    }
    const engine::Ref<engine::Object> targetRef(target);
    const bool hasTarget = target != nullptr;
    if ((settings & 16) != 0)
    {
        tween.OnComplete(
            [this, targetRef, hasTarget]
            {
                if (hasTarget && !targetRef)
                {
                    Fail("a tween completed for a destroyed target");
                }
                RunSome(targetRef.Get());
            });
    }
    // The entry keeps its own Ref and flag, from which CheckAfterFrame tells whether the tween has
    // outlived its target.
    Track(m_Tweens, TweenEntry{tween, targetRef, hasTarget});
    return tween;
}

void World::KillTweens()
{
    engine::TweenManager& tweens = m_Engine->Tweens();
    switch (Byte() % 4)
    {
    case 0:
        if (TweenEntry* entry = PickFrom(m_Tweens, Byte()))
        {
            // The handle may belong to a tween that has already finished or been killed.
            entry->Handle.Kill(Bit());
        }
        break;
    case 1:
        if (engine::GameObject* object = PickObject(false))
        {
            tweens.KillTweensOf(*object);
        }
        break;
    case 2:
        if (FuzzComponent* component = PickComponent())
        {
            tweens.KillTweensOf(*component);
        }
        break;
    default:
        // Needs a further byte of exactly 0, a chance of 1 in 256 for random input, so that other
        // tweens usually get to live for a while.
        if (Byte() == 0)
        {
            tweens.KillAll();
        }
        break;
    }
}

void World::Subscribe()
{
    switch (Byte() % 4)
    {
    case 0:
        if (FuzzComponent* component = PickComponent())
        {
            // There is no test for an earlier subscription, so the same component may be
            // subscribed more than once.
            m_Signal.Subscribe(engine::Bind(component, &FuzzComponent::OnSignal));
        }
        break;
    case 1:
        if (FuzzComponent* component = PickComponent())
        {
            // Passes a fresh binding of the same component and method, not the callback object
            // that was subscribed. The component picked may never have been subscribed.
            m_Signal.Unsubscribe(engine::Bind(component, &FuzzComponent::OnSignal));
        }
        break;
    case 2:
    {
        const engine::Callback<int> handler([this](int) { RunSome(nullptr); });
        // A lambda cannot be built a second time to match the first, so the callback is kept for a
        // later Unsubscribe. It has no owner, hence the null busy object.
        Track(m_Handlers, handler);
        m_Signal.Subscribe(handler);
        break;
    }
    default:
        if (const engine::Callback<int>* handler = PickFrom(m_Handlers, Byte()))
        {
            // Entries are not taken off the list here, so a handler may be unsubscribed twice.
            m_Signal.Unsubscribe(*handler);
        }
        break;
    }
}

// One bit decides between removing a hook and adding one. Entries are only marked as unregistered,
// not erased, so the indices captured by the hooks stay right.
void World::AddHook()
{
    if (Bit())
    {
        if (HookEntry* hook = m_Hooks.empty() ? nullptr : &m_Hooks[Byte() % m_Hooks.size()];
            hook != nullptr && hook->Registered)
        {
            // The entry is marked before the engine is told, so CheckAfterFrame does not expect a
            // run from a hook that was removed partway through a frame.
            hook->Registered = false;
            hook->RemovedInFrame = true;
            m_Engine->RemoveFrameHook(hook->Phase, hook->Hook);
        }
        return;
    }
    // Removed hooks keep their entries and count too, so this caps the hooks added over the whole
    // run, not those registered at one time.
    if (m_Hooks.size() >= 32)
    {
        return;
    }
    const std::size_t index = m_Hooks.size();
    HookEntry& hook = m_Hooks.emplace_back();
    hook.Phase = static_cast<engine::FramePhase>(Byte() % static_cast<int>(engine::FramePhase::Count));
    // Captures the index and looks the entry up on each run, so it holds no reference into a list
    // that may grow. The run is recorded before the operations, which may remove this very hook.
    hook.Hook = engine::Action(
        [this, index]
        {
            m_Hooks[index].LastRunFrame = m_Engine->GetTime().FrameCount();
            RunSome(nullptr);
        });
    hook.Registered = true;
    m_Engine->AddFrameHook(hook.Phase, hook.Hook);
}

} // namespace fuzzops
