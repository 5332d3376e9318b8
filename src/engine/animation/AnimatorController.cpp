/*
 * Collects the parameters, states and transitions that make up an animator's graph, identified by
 * the hash of their names. Adding a parameter or state whose hash is already present overwrites
 * that entry where it stands, while transitions are simply added, so the same pair can occur
 * twice. Transition order carries meaning: an any-state entry is inserted ahead of the first one
 * that has a source state.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine
{

AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                    float defaultFloat, bool defaultBool)
{
    const std::int32_t hash = AnimatorHash(name);
    AnimatorParameter parameter{std::move(name), hash, type, defaultFloat, defaultBool};
    for (auto& existing : m_Parameters)
    {
        if (existing.Hash == hash)
        {
            existing = std::move(parameter);
            return existing;
        }
    }
    m_Parameters.push_back(std::move(parameter));
    return m_Parameters.back();
}

AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop,
                                            std::shared_ptr<IAnimationClip> clip)
{
    AnimatorState state;
    state.Hash = AnimatorHash(name);
    state.Name = std::move(name);
    state.Length = lengthSeconds;
    state.Loop = loop;
    state.Clip = std::move(clip);
    // Zero stands for "no default yet", so a default named before the first state is added is
    // kept.
    if (m_States.empty() && m_DefaultState == 0)
    {
        m_DefaultState = state.Hash;
    }
    for (auto& existing : m_States)
    {
        if (existing.Hash == state.Hash)
        {
            existing = std::move(state);
            return existing;
        }
    }
    m_States.push_back(std::move(state));
    return m_States.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to)
{
    AnimatorTransition transition;
    // Only hashes are stored, so a transition may be added before the states it names.
    transition.From = AnimatorHash(from);
    transition.To = AnimatorHash(to);
    m_Transitions.push_back(std::move(transition));
    return m_Transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to)
{
    AnimatorTransition transition;
    transition.From = AnimatorTransition::AnyState;
    transition.To = AnimatorHash(to);
    // Any-state transitions are checked first: keep them ahead of the others.
    auto firstOwn =
        std::find_if(m_Transitions.begin(), m_Transitions.end(),
                     [](const AnimatorTransition& t) { return t.From != AnimatorTransition::AnyState; });
    // With two any-state entries and one ordinary one, the new entry lands at index 2. Inserting
    // shifts later entries, so references returned earlier must not be kept.
    return *m_Transitions.insert(firstOwn, std::move(transition));
}

const AnimatorState* AnimatorController::FindState(std::int32_t hash) const
{
    for (const auto& state : m_States)
    {
        if (state.Hash == hash)
        {
            return &state;
        }
    }
    return nullptr;
}

} // namespace engine
