#pragma once

#include "platform/IFileStore.h"

#include <filesystem>

namespace platform
{

// IFileStore over one folder on disk, with atomic replacing writes (AtomicFile.h).
// The folder must exist; it is not created here.
class FolderFileStore final : public IFileStore
{
public:
    explicit FolderFileStore(std::filesystem::path folder);

    // A name that stays inside the folder (platform/FileName.h). The leading dot
    // is refused there also because temp files ("." + name + ...) live beside it.
    static bool IsPlainName(std::string_view name);

    const std::filesystem::path& Folder() const { return m_Folder; }

    bool Exists(std::string_view name) const override;
    std::optional<std::string> ReadText(std::string_view name) const override;
    bool WriteText(std::string_view name, std::string_view text) override;
    bool Delete(std::string_view name) override;

private:
    std::filesystem::path m_Folder;
};

} // namespace platform
