#pragma once
// AutoWatch: how the auto-player waits on something it taps, like a player
// who notices a screen or an offer: once it has been up for a delay, a tap is
// due; a refused tap is tried again a delay later (at once when only another
// tap was under way); it counts one taken when the thing goes away after a tap.

#include "app/autoplay/AutoTapper.h"

namespace app
{

struct AutoWatch
{
    double ShownFor = 0.0;
    bool Tapped = false;
    int Taken = 0;

    // One frame: whether it is up, the frame's time, the delay. True when a tap is due.
    bool Due(bool up, double delta, double delay)
    {
        if (!up)
        {
            Taken += Tapped ? 1 : 0;
            Tapped = false;
            ShownFor = 0.0;
            return false;
        }
        ShownFor += delta;
        return ShownFor >= delay;
    }
    // What came of the due tap.
    void Took(AutoTapper::TapResult result)
    {
        if (result == AutoTapper::TapResult::Tapped)
        {
            Tapped = true;
        }
        if (result != AutoTapper::TapResult::Busy)
        {
            ShownFor = 0.0;
        }
    }
};

} // namespace app
