#pragma once

#include <string>
#include <string_view>

namespace engine
{

// Decodes UTF-8; a malformed or truncated sequence becomes U+FFFD, so any
// bytes at all give a usable string.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine
