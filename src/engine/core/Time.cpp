#include "engine/core/Time.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace engine
{

void Time::SetTimeScale(float scale)
{
    if (!std::isfinite(scale))
    {
        // NaN or infinity would turn game time into NaN or infinity for good.
        Log::Error("time scale " + std::to_string(scale) + " refused: it must be a finite number; it stays " +
                   std::to_string(m_TimeScale));
        return;
    }
    m_TimeScale = scale < 0.0f ? 0.0f : scale;
}

} // namespace engine
