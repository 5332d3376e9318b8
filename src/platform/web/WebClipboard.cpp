#include "platform/web/WebClipboard.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace
{
// 1 when the text went to the Clipboard API (its refusal, which comes
// later, opens the copy box then); 0 when the box opened at once.
EM_JS(int, CwCopyText, (const char* utf8), {
    const text = UTF8ToString(utf8);
    const showBox = function()
    {
        const old = document.getElementById('cw-copy-box');
        if (old)
            old.remove();
        const box = document.createElement('div');
        box.id = 'cw-copy-box';
        box.style.cssText = 'position:fixed;left:5%;right:5%;top:30%;padding:16px;background:#fbf3e0;' +
                            'border-radius:12px;font:16px sans-serif;color:#382e26;z-index:10;';
        const note = document.createElement('div');
        note.textContent = 'Copy this save code:';
        const field = document.createElement('textarea');
        field.readOnly = true;
        field.value = text;
        field.style.cssText = 'width:100%;height:8em;margin:8px 0;box-sizing:border-box;';
        const done = document.createElement('button');
        done.textContent = 'Done';
        done.onclick = function()
        {
            box.remove();
        };
        box.append(note, field, done);
        document.body.appendChild(box);
        field.focus();
        field.select();
    };
    if (navigator.clipboard && window.isSecureContext)
    {
        navigator.clipboard.writeText(text).catch(showBox);
        return 1;
    }
    showBox();
    return 0;
});

// The pasted text (malloc'd, freed by the caller), or null when the player cancelled.
EM_JS(char*, CwPromptText, (), {
    const text = window.prompt("Paste your save code here:", "");
    if (!text) // cancelled, or nothing pasted
        return 0;
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
} // namespace

namespace platform
{

bool WebClipboard::SetText(std::string_view text)
{
    const std::string copy(text);
    return CwCopyText(copy.c_str()) != 0;
}

std::optional<std::string> WebClipboard::Text()
{
    char* text = CwPromptText();
    if (text == nullptr)
    {
        return std::nullopt;
    }
    std::string result(text);
    std::free(text);
    return result;
}

} // namespace platform
