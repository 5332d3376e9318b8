#pragma once
// Callback<Args...>: a copyable call target without a result.
//
// Two callbacks are equal when they bind the same member function to the same
// object, even when made separately; that is what lets a component unsubscribe
// with a freshly made callback. A callback made from any other callable (a
// lambda, a function) equals only its own copies.
//
// A member function bound to an engine Object is skipped once that object is
// destroyed, so a forgotten subscription never calls into freed memory.
//
// Small functions are kept inline, larger ones on the heap. Moving a callback
// never copies its function; copying one that throws leaves the target as it
// was.

#include "engine/object/Object.h"
#include "engine/object/RefTracker.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine
{

namespace detail
{
// Callbacks may be made on any thread (a loader's, a platform callback's).
inline std::atomic<std::uint64_t> NextCallbackIdentity{1};
} // namespace detail

template <class... Args>
class Callback
{
public:
    Callback() = default;

    // Binds a member function to an object.
    template <class T>
    static Callback Bind(T* object, void (T::*method)(Args...))
    {
        Callback c;
        c.m_Object = object;
        if constexpr (std::derived_from<T, Object>)
        {
            c.m_Handle = object->Id();
        }
        static_assert(sizeof(method) <= StorageSize);
        std::memcpy(c.m_Storage, &method, sizeof(method));
        c.m_Invoke = &InvokeMember<T>;
        c.TrackForClone();
        return c;
    }

    template <class F>
    requires(!std::same_as<std::decay_t<F>, Callback> && std::is_invocable_v<std::decay_t<F>&, Args...>)
        Callback(F&& function)
    {
        using Fn = std::decay_t<F>;
        m_Identity = detail::NextCallbackIdentity.fetch_add(1, std::memory_order_relaxed);
        if constexpr (FitsInline<Fn>)
        {
            new (m_Storage) Fn(std::forward<F>(function));
            m_Invoke = &InvokeInline<Fn>;
            if constexpr (!std::is_trivially_copyable_v<Fn> || !std::is_trivially_destructible_v<Fn>)
            {
                m_Manage = &ManageInline<Fn>;
            }
        }
        else
        {
            Fn* heap = new Fn(std::forward<F>(function));
            std::memcpy(m_Storage, &heap, sizeof(heap));
            m_Invoke = &InvokeHeap<Fn>;
            m_Manage = &ManageHeap<Fn>;
        }
    }

    Callback(const Callback& other)
    {
        CopyFrom(other);
        TrackForClone();
    }
    // A move takes the stored function as it is: a heap-held one by its pointer.
    Callback(Callback&& other) noexcept
    {
        MoveFrom(other);
        TrackForClone();
    }
    // Leaves this callback as it was when copying the other's function throws.
    Callback& operator=(const Callback& other)
    {
        if (this != &other)
        {
            Callback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept
    {
        if (this != &other)
        {
            // Through a local: the function cleared here may own `other`.
            Callback taken(std::move(other));
            Clear();
            MoveFrom(taken);
            TrackForClone();
        }
        return *this;
    }
    ~Callback()
    {
        Clear();
        if (detail::ActiveRefTracker != nullptr)
        {
            detail::ActiveRefTracker->Untrack(&m_Handle);
        }
    }

    explicit operator bool() const { return m_Invoke != nullptr; }
    // The engine Object a member function is bound to while it lives; null
    // once it is destroyed, and for any other callable.
    Object* Target() const { return m_Handle.IsNull() ? nullptr : Object::Resolve(m_Handle); }
    // What tells callbacks made from lambdas and functions apart (0 for a bound
    // member function, whose object and method do).
    std::uint64_t Identity() const { return m_Identity; }

    void operator()(Args... args) const
    {
        if (m_Invoke != nullptr)
        {
            m_Invoke(*this, args...);
        }
    }

    friend bool operator==(const Callback& a, const Callback& b)
    {
        if (a.m_Invoke != b.m_Invoke)
        {
            return false;
        }
        if (a.m_Identity != 0 || b.m_Identity != 0)
        {
            return a.m_Identity == b.m_Identity;
        }
        return a.m_Object == b.m_Object && std::memcmp(a.m_Storage, b.m_Storage, MemberSize) == 0;
    }

private:
    struct Probe
    {
        void Method();
    };
    static constexpr std::size_t MemberSize = sizeof(&Probe::Method);
    static constexpr std::size_t StorageSize = 32;

    template <class Fn>
    static constexpr bool
        FitsInline = sizeof(Fn) <= StorageSize &&
                     alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;

    enum class Op
    {
        Copy,    // source's function copied into self's empty storage
        Move,    // source's function moved into self's empty storage; source's storage left empty
        Destroy, // self's function destroyed
    };
    using Invoker = void (*)(const Callback&, Args...);
    using Manager = void (*)(Op, Callback& self, Callback* source);

    template <class T>
    static void InvokeMember(const Callback& c, Args... args)
    {
        if constexpr (std::derived_from<T, Object>)
        {
            if (Object::Resolve(c.m_Handle) == nullptr)
            {
                return;
            }
        }
        void (T::*method)(Args...);
        std::memcpy(&method, c.m_Storage, sizeof(method));
        (static_cast<T*>(c.m_Object)->*method)(args...);
    }

    template <class Fn>
    static void InvokeInline(const Callback& c, Args... args)
    {
        (*std::launder(reinterpret_cast<Fn*>(const_cast<unsigned char*>(c.m_Storage))))(args...);
    }

    template <class Fn>
    static void InvokeHeap(const Callback& c, Args... args)
    {
        Fn* heap;
        std::memcpy(&heap, c.m_Storage, sizeof(heap));
        (*heap)(args...);
    }

    template <class Fn>
    static void ManageInline(Op op, Callback& self, Callback* source)
    {
        switch (op)
        {
        case Op::Copy:
            new (self.m_Storage) Fn(*std::launder(reinterpret_cast<const Fn*>(source->m_Storage)));
            break;
        case Op::Move:
        {
            Fn* from = std::launder(reinterpret_cast<Fn*>(source->m_Storage));
            new (self.m_Storage) Fn(std::move(*from)); // nothrow: only such functions are kept inline
            from->~Fn();
            break;
        }
        case Op::Destroy:
            std::launder(reinterpret_cast<Fn*>(self.m_Storage))->~Fn();
            break;
        }
    }

    template <class Fn>
    static void ManageHeap(Op op, Callback& self, Callback* source)
    {
        switch (op)
        {
        case Op::Copy:
        {
            Fn* from;
            std::memcpy(&from, source->m_Storage, sizeof(from));
            Fn* copy = new Fn(*from);
            std::memcpy(self.m_Storage, &copy, sizeof(copy));
            break;
        }
        case Op::Move:
            std::memcpy(self.m_Storage, source->m_Storage, sizeof(Fn*));
            break;
        case Op::Destroy:
        {
            Fn* heap;
            std::memcpy(&heap, self.m_Storage, sizeof(heap));
            delete heap;
            break;
        }
        }
    }

    // Into an empty callback. The function is copied first, so a copy that
    // throws leaves this one empty.
    void CopyFrom(const Callback& other)
    {
        if (other.m_Manage != nullptr)
        {
            other.m_Manage(Op::Copy, *this, const_cast<Callback*>(&other));
        }
        else
        {
            std::memcpy(m_Storage, other.m_Storage, StorageSize);
        }
        TakeFieldsOf(other);
    }

    // Into an empty callback; leaves the other empty.
    void MoveFrom(Callback& other) noexcept
    {
        if (other.m_Manage != nullptr)
        {
            other.m_Manage(Op::Move, *this, &other);
        }
        else
        {
            std::memcpy(m_Storage, other.m_Storage, StorageSize);
        }
        TakeFieldsOf(other);
        other.m_Invoke = nullptr;
        other.m_Manage = nullptr;
        other.m_Object = nullptr;
        other.m_Handle = {};
        other.m_Identity = 0;
    }

    void TakeFieldsOf(const Callback& other)
    {
        m_Invoke = other.m_Invoke;
        m_Manage = other.m_Manage;
        m_Object = other.m_Object;
        m_Handle = other.m_Handle;
        m_Identity = other.m_Identity;
    }

    // While Instantiate copies a template, a member function bound to an
    // object of the template is turned to the object's copy (see CloneContext).
    void TrackForClone()
    {
        if (detail::ActiveRefTracker != nullptr && !m_Handle.IsNull())
        {
            detail::ActiveRefTracker->Track(&m_Handle, &m_Object);
        }
    }

    void Clear()
    {
        if (m_Manage != nullptr)
        {
            m_Manage(Op::Destroy, *this, nullptr);
        }
        m_Invoke = nullptr;
        m_Manage = nullptr;
    }

    alignas(std::max_align_t) unsigned char m_Storage[StorageSize] = {};
    Invoker m_Invoke = nullptr;
    Manager m_Manage = nullptr;
    void* m_Object = nullptr;
    ObjectId m_Handle;
    std::uint64_t m_Identity = 0;
};

// Shorthand for binding a member function: Bind(this, &Foo::OnBar).
template <class T, class... Args>
Callback<Args...> Bind(T* object, void (T::*method)(Args...))
{
    return Callback<Args...>::Bind(object, method);
}

using Action = Callback<>;

} // namespace engine
