/*
 * Creates a uniquely named scratch folder and ties its life to one object. Each public way of
 * making one ends in the constructor that takes a base folder, and m_Path then marks ownership:
 * while it is not empty, Remove deletes that folder.
 */
#include "platform/headless/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platform
{

namespace
{

std::filesystem::path SystemTempFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
    {
        base = "/tmp"; // TMPDIR names no folder: mkdtemp says so if /tmp will not do either
    }
    return base;
}

} // namespace

TempFolder::TempFolder() : TempFolder(SystemTempFolder()) {}

TempFolder TempFolder::InMemory()
{
    constexpr const char* MemoryFolder = "/dev/shm";
    // Creating an entry in a folder needs both write and search permission. Passing this check
    // does not ensure that mkdtemp succeeds, hence the catch.
    if (::access(MemoryFolder, W_OK | X_OK) == 0)
    {
        try
        {
            return TempFolder(MemoryFolder);
        }
        catch (const std::runtime_error&)
        {
            // full or refused: the system temp folder will do
        }
    }
    return TempFolder();
}

TempFolder::TempFolder(const std::filesystem::path& base)
{
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real path.
    std::string pattern = (base / "crumbleworks-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("Could not create a temp folder from '" + pattern +
                                 "': check that TMPDIR names a writable folder.");
    }
    m_Path = pattern;
}

TempFolder::~TempFolder()
{
    Remove();
}

TempFolder::TempFolder(TempFolder&& other) noexcept : m_Path(std::move(other.m_Path))
{
    // A moved-from path has no guaranteed value; clearing it keeps the other object's destructor
    // from deleting this folder.
    other.m_Path.clear();
}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept
{
    if (this != &other)
    {
        Remove();
        m_Path = std::move(other.m_Path);
        other.m_Path.clear();
    }
    return *this;
}

void TempFolder::Remove()
{
    if (!m_Path.empty())
    {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
        m_Path.clear();
    }
}

} // namespace platform
