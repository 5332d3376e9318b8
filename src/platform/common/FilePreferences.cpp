#include "platform/common/FilePreferences.h"

#include "platform/ILog.h"
#include "platform/common/AtomicFile.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform
{

FilePreferences::FilePreferences(std::filesystem::path filePath, ILog* log)
    : m_FilePath(std::move(filePath)), m_Log(log)
{
    Load();
}

FilePreferences::~FilePreferences()
{
    // The flush may log a failure, so the log passed to the constructor must outlive this object.
    if (m_Dirty)
    {
        Flush();
    }
}

void FilePreferences::Load()
{
    const std::optional<std::string> text = ReadWholeFile(m_FilePath);
    if (!text)
    {
        return;
    }
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object())
    {
        // Only switches are lost, and the game goes on: a note, not an error.
        if (m_Log)
        {
            m_Log->Info("Preferences file '" + m_FilePath.string() +
                        "' is not a JSON object; the defaults replace it.");
        }
        m_Dirty = true; // written anew with the next flush
        return;
    }
    for (const auto& [key, value] : root.items())
    {
        // Entries that are not 32-bit integers cannot have been written by us; skip them.
        if (value.is_number_integer())
        {
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max())
            {
                m_Values.emplace(key, static_cast<std::int32_t>(number));
            }
        }
    }
}

std::int32_t FilePreferences::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = m_Values.find(key);
    return found == m_Values.end() ? defaultValue : found->second;
}

void FilePreferences::SetInt(std::string_view key, std::int32_t value)
{
    const auto found = m_Values.find(key);
    if (found == m_Values.end())
    {
        m_Values.emplace(std::string(key), value);
    }
    else if (found->second != value)
    {
        found->second = value;
    }
    else
    {
        // Storing the value a key already has leaves m_Dirty alone, so it causes no disk write.
        return;
    }
    m_Dirty = true;
}

bool FilePreferences::HasKey(std::string_view key) const
{
    return m_Values.find(key) != m_Values.end();
}

void FilePreferences::DeleteAll()
{
    m_Values.clear();
    m_Dirty = true;
}

bool FilePreferences::Flush()
{
    if (!m_Dirty)
    {
        return true;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : m_Values)
    {
        root[key] = value;
    }
    // Keys from outside could hold any bytes; replace invalid UTF-8 rather than fail.
    const std::string text = root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!WriteFileAtomically(m_FilePath, text))
    {
        // Once per run of failures: a full disk would otherwise log at every save.
        if (m_Log && !m_FlushFailureLogged)
        {
            m_Log->Error("Could not write the preferences file '" + m_FilePath.string() +
                         "': the changes stay pending (is the disk full or the folder read-only?).");
        }
        // Set even without a log; a successful write clears it, so the next run of failures is
        // reported again.
        m_FlushFailureLogged = true;
        return false;
    }
    m_FlushFailureLogged = false;
    // Cleared only after the write succeeded; after a failure the next Flush tries again with the
    // whole map.
    m_Dirty = false;
    return true;
}

} // namespace platform
