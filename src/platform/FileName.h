#pragma once
// The one rule for a name that becomes a file inside a folder: content and
// scene names (which come from content) and files of the data folder. Such a
// name can never reach outside its folder, never collides with the hidden
// temporary files beside it, and fits every file system the game runs on
// with room for an extension and a temporary suffix.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform
{

inline constexpr std::size_t MaxFileNameLength = 200;

// Empty when `name` is acceptable, or else why not: not empty, at most
// MaxFileNameLength bytes, no path separator ('/', '\\', ':'), no "..", no
// control character, no leading '.', no leading or trailing space.
inline std::string CheckFileName(std::string_view name)
{
    if (name.empty())
    {
        return "the name is empty";
    }
    if (name.size() > MaxFileNameLength)
    {
        return "the name is longer than " + std::to_string(MaxFileNameLength) + " characters";
    }
    if (name.find("..") != std::string_view::npos)
    {
        return "the name contains \"..\"; it names a file, so it must stay inside its folder";
    }
    for (const char c : name)
    {
        if (c == '/' || c == '\\' || c == ':')
        {
            return "the name contains a path separator; it names a file, so it must stay inside its folder";
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        {
            return "the name contains a control character";
        }
    }
    if (name.front() == '.')
    {
        return "the name starts with '.'";
    }
    if (name.front() == ' ' || name.back() == ' ')
    {
        return "the name starts or ends with a space";
    }
    return {};
}

} // namespace platform
