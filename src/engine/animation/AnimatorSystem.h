#pragma once
// AnimatorSystem: evaluates every enabled Animator of an engine in one pass of
// the frame's LateUpdate step, from a dense list (one hook, not one per
// animator). Animators join on OnEnable and leave on OnDisable.

#include "engine/core/Engine.h"

#include <vector>

namespace engine
{

class Animator;

class AnimatorSystem final : public EngineSystem
{
public:
    explicit AnimatorSystem(Engine& engine);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t Count() const { return m_Live.size(); }

private:
    void EvaluateAll();
    static void StepUnseen(Animator& animator, float delta);

    Engine& m_Engine;
    std::vector<Animator*> m_Live; // null holes are compacted after the pass
    bool m_HasHoles = false;
};

} // namespace engine
