#pragma once
// CrewEffect: what the crew asks of a particle effect - play it (with its
// child effects) or emit a number of particles at once. It stands where the
// engine's particle system will be attached: until that lands, it counts the
// calls, so tests can see which effect fired and how much it emitted.

#include "engine/object/Component.h"

namespace game
{

class CrewEffect : public engine::Component
{
public:
    void Play(bool withChildren = true);
    void Emit(int count);

    int PlayCount() const { return m_PlayCount; }
    int EmitCalls() const { return m_EmitCalls; }
    int Emitted() const { return m_Emitted; }

private:
    int m_PlayCount = 0;
    int m_EmitCalls = 0;
    int m_Emitted = 0;
};

} // namespace game
