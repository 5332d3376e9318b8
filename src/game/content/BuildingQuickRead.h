#pragma once
// The quick read of a building file (format in BuildingDescription.h): one
// pass over the text straight into the description, with no JSON tree.
//
// It takes only what a sound file holds: the known fields once each, plain
// ASCII strings without escapes, JSON numbers, and values ParseBuilding would
// accept. At the first thing it does not expect it gives up and returns
// false, leaving `out` alone, and the caller reads the file the full way
// (ParseBuilding), which names every problem. When it returns true, `out` is exactly what
// ParseBuilding would have made of the same text, to the bit.

#include "game/content/BuildingDescription.h"

#include <string_view>

namespace game
{

bool QuickReadBuilding(std::string_view text, BuildingDescription& out);

} // namespace game
