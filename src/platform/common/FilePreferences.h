#pragma once

#include "platform/IPreferences.h"

#include <filesystem>
#include <map>
#include <string>

namespace platform
{

class ILog;

// IPreferences kept in memory and stored as one JSON object of integers
// ({"MusicActive":1,...}) in a file, written with an atomic replace.
// - The file is read once, on construction. A missing file is an empty store;
//   a broken one is logged (when a log is given) and also read as empty, and
//   is replaced at the next Flush().
// - Pending changes are flushed by Flush() and, so that nothing is lost on a
//   normal exit, by the destructor. A flush that fails is logged (once until
//   a flush succeeds again) and its changes stay pending.
class FilePreferences final : public IPreferences
{
public:
    static constexpr const char* DefaultFileName = "preferences.json";

    explicit FilePreferences(std::filesystem::path filePath, ILog* log = nullptr);
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    bool Flush() override;

    bool HasPendingChanges() const { return m_Dirty; }
    const std::filesystem::path& FilePath() const { return m_FilePath; }

private:
    void Load();

    std::filesystem::path m_FilePath;
    ILog* m_Log;
    std::map<std::string, std::int32_t, std::less<>> m_Values;
    bool m_Dirty = false;
    bool m_FlushFailureLogged = false;
};

} // namespace platform
