#pragma once
// A surface's size in pixels as the command line and the capture tools write
// it: "WxH", such as "540x960".

#include <glm/vec2.hpp>

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace render
{

// The largest width or height ParseSize takes (what GL ES 3 drivers allow at least).
constexpr int MaxPixelSize = 8192;

// Parses "WxH" (a small x, each side 1 to MaxPixelSize); nothing for anything else.
inline std::optional<glm::ivec2> ParseSize(std::string_view text)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
    {
        return std::nullopt;
    }
    auto parse = [](std::string_view part, int& value)
    {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value > 0 && value <= MaxPixelSize;
    };
    glm::ivec2 size{0, 0};
    if (!parse(text.substr(0, x), size.x) || !parse(text.substr(x + 1), size.y))
    {
        return std::nullopt;
    }
    return size;
}

} // namespace render
