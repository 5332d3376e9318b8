/*
 * Keeps files as entries of one map, from name to text, under one mutex. Names pass through
 * Refused before the map is touched: changing calls then fail with a message, while reads answer
 * without one. A success does not clear the last error, so it tells something only after a call
 * has returned false.
 */
#include "platform/headless/MemoryFileStore.h"

#include "platform/FileName.h"

namespace platform
{

bool MemoryFileStore::Refused(std::string_view name) const
{
    // An empty result from CheckFileName means the name is accepted. No member is read, so this
    // works with or without the lock held.
    return !CheckFileName(name).empty();
}

bool MemoryFileStore::Exists(std::string_view name) const
{
    // KindOf takes the lock; taking it here too would lock a non-recursive mutex twice.
    return KindOf(name) == FileKind::Regular;
}

FileKind MemoryFileStore::KindOf(std::string_view name) const
{
    if (Refused(name))
    {
        return FileKind::Other;
    }
    std::lock_guard lock(m_Mutex);
    return m_Files.contains(name) ? FileKind::Regular : FileKind::Missing;
}

std::optional<std::string> MemoryFileStore::ReadText(std::string_view name) const
{
    if (Refused(name))
    {
        return std::nullopt;
    }
    std::lock_guard lock(m_Mutex);
    const auto file = m_Files.find(name);
    return file != m_Files.end() ? std::optional<std::string>(file->second) : std::nullopt;
}

bool MemoryFileStore::WriteText(std::string_view name, std::string_view text)
{
    // Locked before the name check, because a refusal writes m_LastError.
    std::lock_guard lock(m_Mutex);
    if (Refused(name))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    m_Files.insert_or_assign(std::string(name), std::string(text));
    return true;
}

bool MemoryFileStore::Delete(std::string_view name)
{
    std::lock_guard lock(m_Mutex);
    if (Refused(name))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    // Deleting a missing file counts as success.
    if (const auto file = m_Files.find(name); file != m_Files.end())
    {
        m_Files.erase(file);
    }
    return true;
}

bool MemoryFileStore::Rename(std::string_view from, std::string_view to)
{
    std::lock_guard lock(m_Mutex);
    if (Refused(from) || Refused(to))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    const auto file = m_Files.find(from);
    if (file == m_Files.end())
    {
        m_LastError = "no such file";
        return false;
    }
    if (from != to)
    {
        // The text is moved out first because erasing destroys its entry. An existing `to` is
        // overwritten.
        std::string text = std::move(file->second);
        m_Files.erase(file);
        m_Files.insert_or_assign(std::string(to), std::move(text));
    }
    return true;
}

bool MemoryFileStore::ReplaceKeepingPrevious(std::string_view name, std::string_view text,
                                             std::string_view previous, bool& previousKept)
{
    previousKept = false;
    std::lock_guard lock(m_Mutex);
    if (Refused(name) || Refused(previous))
    {
        m_LastError = "not a plain file name";
        return false;
    }
    const auto file = m_Files.find(name);
    if (file == m_Files.end())
    {
        // With no old file, previousKept stays false and an existing `previous` entry is left
        // alone.
        m_Files.emplace(std::string(name), std::string(text));
        return true;
    }
    if (name != previous)
    {
        // Inserting into a map leaves `file` valid, so its emptied text can be refilled below.
        // With a = "1", text "2" and previous b, the result is b = "1", a = "2".
        m_Files.insert_or_assign(std::string(previous), std::move(file->second));
        previousKept = true;
    }
    file->second.assign(text);
    return true;
}

std::string MemoryFileStore::LastError() const
{
    std::lock_guard lock(m_Mutex);
    return m_LastError;
}

} // namespace platform
