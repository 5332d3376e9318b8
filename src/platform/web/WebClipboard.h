#pragma once

#include "platform/IClipboard.h"

namespace platform
{

// The browser's clipboard. Copy: the Clipboard API where the page may use
// it; where it may not (an insecure page, a refusal), a box over the game
// shows the text selected, for the player to copy by hand. Paste: the
// browser's text prompt, into which the player pastes (a phone's paste
// menu works there), since reading the clipboard needs a permission most
// browsers ask for or refuse.
class WebClipboard final : public IClipboard
{
public:
    bool SetText(std::string_view text) override;
    std::optional<std::string> Text() override;
};

} // namespace platform
