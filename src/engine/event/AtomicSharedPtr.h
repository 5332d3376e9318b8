#pragma once
// AtomicSharedPtr<T>: std::atomic<std::shared_ptr<T>>, or the same three
// operations on the older atomic free functions where the standard library
// lacks the C++20 specialisation (the browser build's).

#include <atomic>
#include <memory>
#include <version>

namespace engine
{

#if defined(__cpp_lib_atomic_shared_ptr)

template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;

#else

template <class T>
class AtomicSharedPtr
{
public:
    AtomicSharedPtr() = default;
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    std::shared_ptr<T> load() const { return std::atomic_load(&m_Value); }
    void store(std::shared_ptr<T> value) { std::atomic_store(&m_Value, std::move(value)); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired)
    {
        return std::atomic_compare_exchange_weak(&m_Value, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> m_Value;
};

#endif

} // namespace engine
