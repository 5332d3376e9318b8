/*
 * Tallies calls; Emit adds its count to a running total.
 */
#include "game/crew/CrewEffect.h"

namespace game
{

void CrewEffect::Play(bool /*withChildren*/)
{
    ++m_PlayCount;
}

void CrewEffect::Emit(int count)
{
    ++m_EmitCalls;
    m_Emitted += count;
}

} // namespace game
