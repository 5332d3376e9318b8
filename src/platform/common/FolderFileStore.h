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

    // A name that stays inside the folder: not empty, no leading '.', no '/', '\\' or NUL.
    // The leading dot is refused because temp files ("." + name + ...) live there.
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
