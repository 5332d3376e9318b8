#pragma once
// The save code: the player's own copy of their progress, to keep or to move
// to another device (the desktop window and the browser read each other's).
//
// A save code is the save file's text for the game as it is now (Base64 of
// the encrypted record, SaveFileCodec), so it opens only in builds with the
// same pass phrase. A pasted code is taken only whole, as an import from the
// command line: it decrypts, and it holds every record of a save with every
// field (ParseWholeSave).
//
// - CurrentSaveCode(): the code of the progress now; reads and writes nothing.
// - CheckSaveCode(code, reason): the record of a pasted code, or nullopt with
//   a one-line reason for the player. Pure: nothing changes either way.
// - ImportSaveCode(record, reason): a checked record becomes the game's: the
//   progress now is saved and kept as the backup, the record replaces the
//   save file, and the game plays on from it (ReplaceProgress). False, with
//   the reason, when the save could not be written; nothing changes then.
// Codes are never logged: they are the player's progress.

#include "game/persistence/SaveFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{

// No save is near this long (a few kilobytes); a paste this long is something else.
inline constexpr std::size_t MaxSaveCodeLength = 1024 * 1024;

std::optional<std::string> CurrentSaveCode();

std::optional<SaveFile> CheckSaveCode(std::string_view code, std::string& reason);

bool ImportSaveCode(const SaveFile& record, std::string& reason);

} // namespace game
