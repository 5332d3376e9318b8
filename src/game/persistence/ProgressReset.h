#pragma once
// ClearProgress(): starts the game over, as on a fresh install, while it runs.
//
// 1. Coins still on their way to the balance land first (so nothing in flight
//    reaches the new game afterwards).
// 2. The save file is deleted.
// 3. Every service with a save record gets its default record (no worlds'
//    levels, 0 coins, no upgrades, no leave time, only the first world open,
//    the rate-us prompt never answered).
// 4. The first level of the first world starts: through a change of world
//    when another world's scene is loaded, else as after one (building and
//    crew replaced, HUD refreshed).
// The music, sound and vibration switches live in the preferences store and
// stay as they are.
//
// ReplaceProgress(replace): the same steps with other records: after step 1,
// `replace` hands the services their new records (an imported save); when it
// returns true, the current world's level starts from them as in step 4.
// When it returns false nothing more happens.

#include <functional>

namespace game
{

void ClearProgress();

bool ReplaceProgress(const std::function<bool()>& replace);

} // namespace game
