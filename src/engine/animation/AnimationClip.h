#pragma once
// IAnimationClip: what a state of an animator shows. A clip poses the
// animator's object (and its children) for a normalized time in [0, 1];
// clips are procedural, written by the game ("workers walk", "menu slide").

#include <functional>
#include <utility>

namespace engine
{

class GameObject;

class IAnimationClip
{
public:
    virtual ~IAnimationClip() = default;
    virtual void Sample(GameObject& root, float normalizedTime) = 0;
};

// A clip from a function, for small poses and tests.
class CallbackClip : public IAnimationClip
{
public:
    using Function = std::function<void(GameObject&, float)>;
    explicit CallbackClip(Function function) : m_Function(std::move(function)) {}
    void Sample(GameObject& root, float normalizedTime) override
    {
        if (m_Function)
        {
            m_Function(root, normalizedTime);
        }
    }

private:
    Function m_Function;
};

} // namespace engine
