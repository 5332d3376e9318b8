#pragma once
// The world of the engine-operations fuzz target.
//
// A byte string is read front to back as a sequence of engine operations
// (create, destroy, activate, reparent, reorder, add components, instantiate,
// routines, tweens, events, frame hooks, frames, scenes). Components, routines,
// tweens, event handlers and frame hooks of the world read "the next few
// operations" from the same bytes when the engine calls them, so most
// operations end up issued from inside the engine's own loops.
//
// After every frame the world checks what must always hold (Invariants.cpp);
// a broken rule prints what broke and aborts, which libFuzzer reports as a
// crash. At the end everything is unloaded and the engine shut down, and the
// number of live objects must be back where it started.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace fuzzops
{

// The input. Reads past its end give 0.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}

    bool Done() const { return m_Position >= m_Size; }
    std::uint8_t Byte() { return Done() ? 0 : m_Data[m_Position++]; }
    bool Bit() { return (Byte() & 1) != 0; }

private:
    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_Position = 0;
};

// What one fuzz component saw of its life cycle.
struct Record
{
    int Awakes = 0;
    int Starts = 0;
    int Destroys = 0;
    int Enables = 0;
    int Disables = 0;
    bool Live = false; // OnEnable seen, OnDisable not yet
    bool Freed = false;
    std::uint64_t LastUpdateFrame = 0;
    // Taken before each frame: live then, and how many OnDisable it had seen.
    bool LiveBeforeFrame = false;
    int DisablesBeforeFrame = 0;
};

// Keeps a handle in a bounded list; the oldest half goes when it is full.
template <class T>
void Track(std::vector<T>& list, T entry)
{
    constexpr std::size_t MaxTracked = 384;
    if (list.size() >= MaxTracked)
    {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(MaxTracked / 2));
    }
    list.push_back(std::move(entry));
}

class World;

class FuzzComponent final : public engine::Component
{
public:
    // `mask` says which callbacks run operations (bit per callback, see .cpp).
    FuzzComponent(World& world, std::uint8_t mask, int order);
    FuzzComponent(const FuzzComponent& other);
    ~FuzzComponent() override;

    int ExecutionOrder() const override { return m_Order; }
    Record& Rec() const;

    // Fields that Instantiate must remap when they point inside the copied tree.
    engine::Ref<engine::GameObject> Link;
    engine::Action Ping;
    glm::vec3 Property{0.0f};

    void OnPing();
    void OnSignal(int value);
    // A member routine that other components' routines await inline.
    engine::Routine Member();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Enter(const char* callback) const;
    void RunOps(unsigned bit);

    World* m_World;
    std::uint8_t m_Mask;
    int m_Order;
    std::size_t m_Record;
};

// A started routine and its owner, kept after it ends so that stale handles
// get stopped and awaited too.
struct RoutineEntry
{
    engine::RoutineHandle Handle;
    engine::Ref<engine::Component> Owner;
};

struct TweenEntry
{
    engine::Tween Handle;
    engine::Ref<engine::Object> Target;
    bool HasTarget = false;
};

struct HookEntry
{
    engine::FramePhase Phase = engine::FramePhase::Input;
    engine::Action Hook;
    bool Registered = false;
    bool RegisteredBeforeFrame = false;
    bool RemovedInFrame = false;
    std::uint64_t LastRunFrame = 0;
};

class World
{
public:
    explicit World(Bytes& bytes);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs the whole input, then tears everything down and checks the count.
    void Run();

    // ---- For the world's callbacks
    // Runs the next few operations (0 to 3) on behalf of `busy`, a component
    // or object that the engine is calling into right now (it is not
    // destroyed immediately from inside its own call).
    void RunSome(const engine::Object* busy);
    std::uint8_t Byte() { return m_Bytes.Byte(); }
    bool Bit() { return m_Bytes.Bit(); }
    bool Done() const { return m_Bytes.Done(); }
    engine::Engine& GetEngine() { return *m_Engine; }
    bool IsTemplate(const engine::GameObject& object) const;
    std::size_t NewRecord();
    Record& RecordAt(std::size_t index) { return m_Records[index]; }
    FuzzComponent* PickComponent();
    engine::GameObject* PickObject(bool templates);
    float PickSeconds();
    engine::RoutineHandle PickRoutine();
    engine::Tween MakeTween();
    void TrackRoutine(engine::RoutineHandle handle, engine::Component& owner);
    FuzzComponent* LastPinged = nullptr;

    [[noreturn]] static void Fail(const char* rule);

private:
    void Op();
    void Frames(int count);
    void CheckAfterFrame();
    void CheckHierarchy(const engine::GameObject& object, bool parentActive, bool loaded);
    // `originalIds`: the original tree's objects and components, when the
    // copy's references can be checked against them.
    void CheckInstantiated(engine::GameObject& copy, const std::vector<engine::ObjectId>* originalIds);
    void CheckTeardown();
    bool CanDestroyNow(const engine::GameObject& object) const;
    bool CanDestroyNow(const engine::Component& component) const;
    void CreateRoot();
    void LoadScene();
    void UnloadScene();
    void Instantiate();
    void StartRoutine();
    void Subscribe();
    void AddHook();
    void KillTweens();

    Bytes& m_Bytes;
    std::uint32_t m_BaselineObjects = 0;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::HeadlessDriver> m_Driver;
    std::deque<Record> m_Records;
    std::vector<engine::Ref<engine::GameObject>> m_Objects;
    std::vector<engine::Ref<FuzzComponent>> m_Components;
    std::vector<RoutineEntry> m_Routines;
    std::vector<TweenEntry> m_Tweens;
    std::deque<HookEntry> m_Hooks;
    std::vector<engine::Callback<int>> m_Handlers; // lambdas subscribed, to unsubscribe again
    engine::Event<int> m_Signal;
    std::vector<const engine::Object*> m_Busy;
    int m_Depth = 0;
    int m_OpsLeft = 3000;
    int m_FramesLeft = 400;
    int m_ScenesMade = 0;
};

} // namespace fuzzops
