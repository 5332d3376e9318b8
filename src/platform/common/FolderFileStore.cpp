/*
 * Maps plain names to files in one folder. Each operation checks the name before it touches the
 * disk, then leaves whole-file reads and writes to the AtomicFile functions.
 */
#include "platform/common/FolderFileStore.h"

#include "platform/FileName.h"
#include "platform/common/AtomicFile.h"

#include <system_error>

namespace platform
{

FolderFileStore::FolderFileStore(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

bool FolderFileStore::IsPlainName(std::string_view name)
{
    // An empty answer from CheckFileName means it found nothing wrong with the name.
    return CheckFileName(name).empty();
}

bool FolderFileStore::Exists(std::string_view name) const
{
    std::error_code error;
    return IsPlainName(name) && std::filesystem::is_regular_file(m_Folder / name, error);
}

std::optional<std::string> FolderFileStore::ReadText(std::string_view name) const
{
    if (!IsPlainName(name))
    {
        return std::nullopt;
    }
    return ReadWholeFile(m_Folder / name);
}

bool FolderFileStore::WriteText(std::string_view name, std::string_view text)
{
    return IsPlainName(name) && WriteFileAtomically(m_Folder / name, text);
}

bool FolderFileStore::Delete(std::string_view name)
{
    if (!IsPlainName(name))
    {
        return false;
    }
    std::error_code error;
    std::filesystem::remove(m_Folder / name, error);
    // remove() reports a missing file by its return value, not as an error, so deleting an absent
    // file counts as success.
    return !error;
}

} // namespace platform
