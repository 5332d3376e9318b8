#pragma once
// Event<Args...>: a multicast list of callbacks.
//
// - Subscribe appends; Unsubscribe removes the last equal entry (see Callback).
// - Raise calls a snapshot of the list in subscription order, so changes made
//   by a handler take effect from the next Raise; with no subscribers it does
//   nothing.
// - Every change builds a new list and swaps it in with compare-and-swap,
//   retried until no other change came in between (copy on write).
// - Subscriptions belong to the running game, not to a template: copying a
//   component that holds an Event gives the copy an empty one.

#include "engine/event/AtomicSharedPtr.h"
#include "engine/event/Callback.h"

#include <memory>
#include <vector>

namespace engine
{

template <class... Args>
class Event
{
public:
    using CallbackType = Callback<Args...>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    void Subscribe(const CallbackType& callback)
    {
        Change(
            [&](List& list)
            {
                list.push_back(callback);
                return true;
            });
    }

    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...))
    {
        Subscribe(CallbackType::Bind(object, method));
    }

    void Unsubscribe(const CallbackType& callback)
    {
        Change(
            [&](List& list)
            {
                for (auto it = list.rbegin(); it != list.rend(); ++it)
                {
                    if (*it == callback)
                    {
                        list.erase(std::next(it).base());
                        return true;
                    }
                }
                return false;
            });
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...))
    {
        Unsubscribe(CallbackType::Bind(object, method));
    }

    Event& operator+=(const CallbackType& callback)
    {
        Subscribe(callback);
        return *this;
    }
    Event& operator-=(const CallbackType& callback)
    {
        Unsubscribe(callback);
        return *this;
    }

    void Raise(Args... args) const
    {
        const std::shared_ptr<const List> snapshot = m_List.load();
        if (!snapshot)
        {
            return;
        }
        for (const CallbackType& callback : *snapshot)
        {
            callback(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t SubscriberCount() const
    {
        const auto snapshot = m_List.load();
        return snapshot ? snapshot->size() : 0;
    }
    void Clear() { m_List.store(nullptr); }

private:
    using List = std::vector<CallbackType>;

    template <class Edit>
    void Change(Edit edit)
    {
        std::shared_ptr<const List> current = m_List.load();
        for (;;)
        {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!edit(*next))
            {
                return;
            }
            std::shared_ptr<const List> replacement =
                next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
            if (m_List.compare_exchange_weak(current, replacement))
            {
                return;
            }
        }
    }

    AtomicSharedPtr<const List> m_List;
};

} // namespace engine
