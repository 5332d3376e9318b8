#pragma once

#include "platform/IClipboard.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// A clipboard in memory: what was copied, and what a paste reads. A test
// puts a text there as a player would with another program (Put), or makes
// it refuse copies, as a browser without clipboard access does.
class MemoryClipboard : public IClipboard
{
public:
    bool SetText(std::string_view text) override
    {
        if (m_Refuses)
        {
            return false;
        }
        m_Text = std::string(text);
        ++m_Copies;
        return true;
    }
    std::optional<std::string> Text() override
    {
        ++m_Pastes;
        return m_Text;
    }

    void Put(std::string text) { m_Text = std::move(text); }
    void Clear() { m_Text.reset(); }
    void SetRefuses(bool refuses) { m_Refuses = refuses; }
    const std::optional<std::string>& Held() const { return m_Text; }
    int Copies() const { return m_Copies; }
    int Pastes() const { return m_Pastes; }

private:
    std::optional<std::string> m_Text;
    bool m_Refuses = false;
    int m_Copies = 0;
    int m_Pastes = 0;
};

} // namespace platform
