#pragma once
// The pass phrase of the save file's key: the build setting
// CRUMBLEWORKS_SAVE_PASSPHRASE (16 ASCII characters, checked when the build
// is configured). A secret of the build: never log or show it.

#include <string_view>

namespace game
{

std::string_view SavePassphrase();

} // namespace game
