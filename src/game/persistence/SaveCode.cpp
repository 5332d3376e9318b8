/*
 * Turns the running game's progress into a text the player can copy, and a pasted text back into
 * progress. CheckSaveCode goes from cheap tests to costly ones (characters, length, Base64,
 * decryption, then the JSON itself), so a bad paste is refused at the first test that can name the
 * problem, and it touches no game state. ImportSaveCode expects the record that CheckSaveCode
 * returned and hands it to SaveSystem in two steps, first to disk and then to the services.
 */
#include "game/persistence/SaveCode.h"

#include "game/core/Platform.h"
#include "game/persistence/ProgressReset.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SavePassphrase.h"
#include "game/persistence/SaveSystem.h"

#include <algorithm>
#include <cctype>

namespace game
{

namespace
{

// The shortest Base64 of one encrypted block; every save is much longer.
constexpr std::size_t MinCodeLength = 24;

bool IsSpace(char c)
{
    // The cast matters: a byte of 0x80 or more is negative where char is signed, and std::isspace
    // is undefined for such values.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsBase64Character(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '/' || c == '=';
}

std::optional<SaveFile> Refuse(std::string& reason, std::string why)
{
    reason = std::move(why);
    return std::nullopt;
}

} // namespace

std::optional<std::string> CurrentSaveCode()
{
    const SaveSystem* save = SaveSystem::Instance();
    if (save == nullptr)
    {
        return std::nullopt;
    }
    return SaveFileCodec(Platform().Crypto, SavePassphrase()).Encode(save->Serialize());
}

std::optional<SaveFile> CheckSaveCode(std::string_view code, std::string& reason)
{
    // Pasting often brings a line break or spaces along; Base64 ignores them.
    std::string compact;
    compact.reserve(std::min(code.size(), MaxSaveCodeLength));
    for (const char c : code)
    {
        if (IsSpace(c))
        {
            continue;
        }
        if (!IsBase64Character(c))
        {
            return Refuse(reason, "This is not a save code: it has characters a code never has.");
        }
        // Tested before the push, so a code of exactly MaxSaveCodeLength characters passes, and
        // white space does not count towards the limit.
        if (compact.size() == MaxSaveCodeLength)
        {
            return Refuse(reason, "This is not a save code: it is far too long.");
        }
        compact.push_back(c);
    }
    if (compact.empty())
    {
        return Refuse(reason, "Paste a save code first.");
    }
    if (compact.size() < MinCodeLength)
    {
        return Refuse(reason, "This is not a save code: it is far too short.");
    }
    const platform::ICrypto* crypto = Platform().Crypto;
    const SaveFileCodec codec(crypto, SavePassphrase());
    if (!codec.IsReady())
    {
        return Refuse(reason, "Save codes cannot be read on this device.");
    }
    constexpr const char* CutShort = "This save code is cut short: copy the whole code and paste it again.";
    if (compact.size() % 4 != 0)
    {
        return Refuse(reason, CutShort);
    }
    const std::optional<std::string> bytes = crypto->Base64Decode(compact);
    if (!bytes)
    {
        return Refuse(reason, "This is not a save code: its \"=\" signs are out of place.");
    }
    // AES-CBC text is whole 16-byte blocks, so a remainder means lost characters: 28 characters
    // without padding pass the test for multiples of 4 above but decode to 21 bytes, and 21 % 16
    // is 5.
    if (bytes->empty() || bytes->size() % 16 != 0)
    {
        return Refuse(reason, CutShort);
    }
    const std::optional<std::string> json = codec.Decode(compact);
    if (!json)
    {
        return Refuse(reason,
                      "This save code does not open: it is damaged, or from another build of the game.");
    }
    std::string why;
    // An empty text skips the parser and leaves why empty, which makes the message below end in a
    // plain full stop instead of a bracketed reason.
    std::optional<SaveFile> file = json->empty() ? std::nullopt : ParseWholeSave(*json, why);
    if (!file)
    {
        return Refuse(reason, "This save code holds no whole save" + (why.empty() ? "." : " (" + why + ")."));
    }
    return file;
}

bool ImportSaveCode(const SaveFile& record, std::string& reason)
{
    SaveSystem* save = SaveSystem::Instance();
    if (save == nullptr)
    {
        reason = "The game cannot take a save now.";
        return false;
    }
    std::string error;
    const bool replaced =
        ReplaceProgress([&] { return save->WriteImport(record, error); }, [&] { save->TakeImport(record); });
    if (!replaced)
    {
        reason = "The save could not be written (" + error + "): your progress is unchanged.";
    }
    return replaced;
}

} // namespace game
