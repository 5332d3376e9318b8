#pragma once
// The game's content, read and checked before anything else starts: a run
// on broken content stops here, before a window opens, with every problem
// named (file, entry, what is wrong).

#include "game/content/ContentLoader.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace app
{

// The checked content of `assetsDir`; on any error prints each one a line to
// `errors` with a closing line that says what to do, and returns nothing.
std::optional<game::Content> LoadGameContent(const std::filesystem::path& assetsDir, std::ostream& errors);

} // namespace app
