#pragma once
// Base of everything a Ref<T> can point at: game objects and components.
//
// Every live Object owns a slot in one process-wide handle table. A handle is
// the slot index plus the slot's generation; destroying the object bumps the
// generation, so every stale handle resolves to null in constant time. The
// table is touched on the main thread only.

#include <cstdint>
#include <vector>

namespace engine
{

struct ObjectId
{
    std::uint32_t Index = 0; // 0 is never a live slot
    std::uint32_t Generation = 0;

    bool IsNull() const { return Index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class TweenManager;
class Object;

namespace detail
{
struct HandleSlot
{
    Object* Live = nullptr;
    std::uint32_t Generation = 1;
    std::uint32_t NextFree = 0;
};
// The handle table. Slot 0 is the null handle and is pushed on first use.
inline std::vector<HandleSlot> HandleSlots;
inline std::uint32_t HandleFreeHead = 0;
inline std::uint32_t HandleLiveCount = 0;
// The one tween manager whose tweens objects head lists of (see m_TweenHead): an
// object that goes kills its tweens there. Set by the manager.
inline TweenManager* ObjectTweens = nullptr;
} // namespace detail

class Object
{
public:
    Object();
    // A copy is a new object with a handle of its own.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return m_Id; }

    // The live object behind a handle, or null once it was destroyed.
    static Object* Resolve(ObjectId id)
    {
        if (id.Index >= detail::HandleSlots.size())
        {
            return nullptr;
        }
        const detail::HandleSlot& slot = detail::HandleSlots[id.Index];
        return slot.Generation == id.Generation ? slot.Live : nullptr;
    }
    // The slot's object pointer without the generation check: only as a
    // prefetch hint, never to use.
    static const void* ResolveRaw(ObjectId id)
    {
        return id.Index < detail::HandleSlots.size() ? detail::HandleSlots[id.Index].Live : nullptr;
    }
    // Number of live objects (for tests and leak checks).
    static std::uint32_t LiveCount() { return detail::HandleLiveCount; }

private:
    friend class TweenManager;
    friend class Engine;

    // Destroyed: every handle reads null from now on, though the memory lives
    // until the engine's walk that destroyed it has returned.
    void ReleaseHandle();
    bool HandleReleased() const { return m_HandleReleased; }

    ObjectId m_Id;
    // Head of the intrusive list of tweens that target this object, so that
    // killing them needs no search. Owned by the TweenManager.
    mutable std::uint32_t m_TweenHead = 0; // 0: none; the tween manager keeps it
    bool m_HandleReleased = false;
};

} // namespace engine
