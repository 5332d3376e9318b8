#pragma once

#include <filesystem>

namespace platform
{

// A fresh, empty folder under the system temp folder, removed with everything
// in it when this object goes. Move-only.
class TempFolder
{
public:
    TempFolder();
    // Under `base` instead of the system temp folder.
    explicit TempFolder(const std::filesystem::path& base);
    // In memory (under /dev/shm) where the system has room there, else in the
    // system temp folder: for scratch data that a run writes often.
    static TempFolder InMemory();
    ~TempFolder();
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    void Remove();

    std::filesystem::path m_Path;
};

} // namespace platform
