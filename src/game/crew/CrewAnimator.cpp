/*
 * Records animator requests in flat lists searched by id, one entry per id, and keeps only the
 * latest Play call with a running count.
 */
#include "game/crew/CrewAnimator.h"

namespace game
{

void CrewAnimator::SetFloat(std::int32_t id, float value)
{
    for (auto& entry : m_Floats)
    {
        if (entry.first == id)
        {
            entry.second = value;
            return;
        }
    }
    m_Floats.emplace_back(id, value);
}

void CrewAnimator::SetTrigger(std::int32_t id)
{
    for (auto& entry : m_Triggers)
    {
        if (entry.first == id)
        {
            // Triggers add up and are never consumed, so two calls with one id read back as 2.
            ++entry.second;
            return;
        }
    }
    m_Triggers.emplace_back(id, 1);
}

void CrewAnimator::Play(std::int32_t stateId, int layer, float normalizedTime)
{
    m_PlayedState = stateId;
    m_PlayedLayer = layer;
    m_PlayedTime = normalizedTime;
    // Tells a repeated Play of the same state from a single one.
    ++m_PlayCount;
}

float CrewAnimator::GetFloat(std::int32_t id) const
{
    for (const auto& entry : m_Floats)
    {
        if (entry.first == id)
        {
            return entry.second;
        }
    }
    // An id never set reads the same as one set to 0.
    return 0.0f;
}

int CrewAnimator::TriggerCount(std::int32_t id) const
{
    for (const auto& entry : m_Triggers)
    {
        if (entry.first == id)
        {
            return entry.second;
        }
    }
    return 0;
}

} // namespace game
