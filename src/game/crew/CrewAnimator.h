#pragma once
// CrewAnimator: what a worker asks of its animator - float parameters,
// triggers and playing a state - by hashed id (engine::AnimatorHash, computed
// once per worker). It stands where the engine's animator component will be
// attached: until that lands, it records the calls, so the program's side of
// the animation (which parameter is set when) is complete and testable.

#include "engine/animation/AnimatorHash.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace game
{

class CrewAnimator : public engine::Component
{
public:
    void SetFloat(std::int32_t id, float value);
    void SetTrigger(std::int32_t id);
    // Plays the state on the layer (-1: the default layer) from a normalized time.
    void Play(std::int32_t stateId, int layer = -1, float normalizedTime = 0.0f);

    // ---- What was asked, for tests and the headless runner.
    float GetFloat(std::int32_t id) const;
    int TriggerCount(std::int32_t id) const;
    std::int32_t PlayedState() const { return m_PlayedState; }
    int PlayedLayer() const { return m_PlayedLayer; }
    float PlayedTime() const { return m_PlayedTime; }
    int PlayCount() const { return m_PlayCount; }

private:
    // A handful of parameters per worker: a flat list is the fastest map.
    std::vector<std::pair<std::int32_t, float>> m_Floats;
    std::vector<std::pair<std::int32_t, int>> m_Triggers;
    std::int32_t m_PlayedState = 0;
    int m_PlayedLayer = -1;
    float m_PlayedTime = 0.0f;
    int m_PlayCount = 0;
};

} // namespace game
