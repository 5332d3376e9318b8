#pragma once
// One problem found in authored content: the file, the entry inside it and
// what is wrong, so whoever edits content can fix it without a debugger.

#include <string>
#include <vector>

namespace game
{

struct ContentError
{
    std::string File;    // path relative to the assets folder, e.g. "worlds.json"
    std::string Entry;   // where inside it, e.g. "worlds[2].Levels[0]"; empty for the whole file
    std::string Problem; // what is wrong and, where it helps, how to fix it

    std::string ToString() const { return File + ": " + (Entry.empty() ? "" : Entry + ": ") + Problem; }
};

using ContentErrors = std::vector<ContentError>;

} // namespace game
