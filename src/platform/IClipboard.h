#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// The system's clipboard, for texts the player carries out of the game and
// into it (the save code). Desktop: SDL's clipboard; browser: the Clipboard
// API to copy, a paste box to paste; headless: a text in memory.
class IClipboard
{
public:
    virtual ~IClipboard() = default;

    // Puts `text` on the clipboard. False when the platform refused or has
    // none: the caller then leaves the text for the player to copy by hand.
    virtual bool SetText(std::string_view text) = 0;
    // The clipboard's text, asked for by the player (a paste); nullopt when
    // there is none or the player gave none.
    virtual std::optional<std::string> Text() = 0;
};

} // namespace platform
