#pragma once

#include "platform/IClipboard.h"

namespace platform
{

// The desktop's clipboard through SDL (needs SDL's video subsystem, which
// the window holds).
class SdlClipboard : public IClipboard
{
public:
    bool SetText(std::string_view text) override;
    std::optional<std::string> Text() override;
};

} // namespace platform
