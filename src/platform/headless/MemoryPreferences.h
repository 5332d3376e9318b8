#pragma once
// MemoryPreferences: preferences kept in memory, beside a MemoryFileStore, for
// runs whose data goes with the process. A flush has nowhere to go and
// always succeeds.

#include "platform/IPreferences.h"

#include <map>
#include <string>

namespace platform
{

class MemoryPreferences final : public IPreferences
{
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override
    {
        const auto value = m_Values.find(key);
        return value != m_Values.end() ? value->second : defaultValue;
    }
    void SetInt(std::string_view key, std::int32_t value) override
    {
        m_Values.insert_or_assign(std::string(key), value);
    }
    bool HasKey(std::string_view key) const override { return m_Values.contains(key); }
    void DeleteAll() override { m_Values.clear(); }
    bool Flush() override { return true; }

private:
    std::map<std::string, std::int32_t, std::less<>> m_Values;
};

} // namespace platform
