/*
 * Copies text to and from SDL's clipboard, reporting an empty clipboard and a failed read alike as
 * no text.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include <string>

namespace platform
{

bool SdlClipboard::SetText(std::string_view text)
{
    // A string_view need not end in a null character, which SDL requires.
    const std::string copy(text);
    return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::optional<std::string> SdlClipboard::Text()
{
    if (SDL_HasClipboardText() != SDL_TRUE)
    {
        return std::nullopt;
    }
    char* text = SDL_GetClipboardText(); // SDL's copy, freed here; "" on failure
    if (text == nullptr)
    {
        return std::nullopt;
    }
    std::string result(text);
    SDL_free(text);
    if (result.empty())
    {
        return std::nullopt;
    }
    return result;
}

} // namespace platform
