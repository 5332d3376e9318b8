#pragma once

#include <cstdint>
#include <string_view>

namespace platform
{

// A key-value store of 32-bit integers that outlives the app (the sound,
// music and vibration switches live here).
// - Get/Set/Has/DeleteAll work on the store in memory and are cheap.
// - Flush() writes pending changes to disk; until then a crash may lose them.
// - DeleteAll() removes every key; the removal reaches disk with the next Flush().
class IPreferences
{
public:
    virtual ~IPreferences() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteAll() = 0;
    // Writes pending changes; false when the disk refused them (they stay pending).
    virtual bool Flush() = 0;
};

} // namespace platform
