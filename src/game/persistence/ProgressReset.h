#pragma once
// ClearProgress(): starts the game over, as on a fresh install, while it runs.
//
// 1. Coins still on their way to the balance land first (so nothing in flight
//    reaches the new game afterwards).
// 2. The level being played ends without a level report (its building goes
//    at once), and every open screen closes without paying
//    (SaveSystem::ClearingProgress). The save file is deleted.
// 3. Every service with a save record gets its default record (no worlds'
//    levels, 0 coins, no upgrades, no leave time, only the first world open,
//    the rate-us prompt never answered).
// 4. The first level of the first world starts: through a change of world
//    when another world's scene is loaded, else as after one (building and
//    crew replaced, HUD refreshed).
// The music, sound and vibration switches live in the preferences store and
// stay as they are.

namespace game
{

void ClearProgress();

} // namespace game
