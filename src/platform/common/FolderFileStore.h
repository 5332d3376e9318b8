#pragma once

#include "platform/IFileStore.h"
#include "platform/common/AtomicFile.h"

#include <filesystem>
#include <set>
#include <string>

namespace platform
{

// IFileStore over one folder on disk, with atomic replacing writes (AtomicFile.h).
// The folder must exist; it is not created here. ReplaceKeepingPrevious keeps
// the old file as `previous` through a hard link (a copy where the file
// system has none), so the old file is never read back, and both renames
// share one flush of the folder. Temp files a crashed run left are swept by
// the first successful write of their file: this process leaves none of its
// own, so later writes need not list the folder again.
class FolderFileStore final : public IFileStore
{
public:
    // Flush::None for a scratch folder that goes with the process.
    explicit FolderFileStore(std::filesystem::path folder, Flush flush = Flush::ToDisk);

    // A name that stays inside the folder (platform/FileName.h). The leading dot
    // is refused there also because temp files ("." + name + ...) live beside it.
    static bool IsPlainName(std::string_view name);

    const std::filesystem::path& Folder() const { return m_Folder; }

    bool Exists(std::string_view name) const override;
    FileKind KindOf(std::string_view name) const override;
    std::optional<std::string> ReadText(std::string_view name) const override;
    bool WriteText(std::string_view name, std::string_view text) override;
    bool Delete(std::string_view name) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool ReplaceKeepingPrevious(std::string_view name, std::string_view text, std::string_view previous,
                                bool& previousKept) override;
    // Set by the changing calls (write, rename, replace, delete) only, so
    // reads on another thread never race with it.
    std::string LastError() const override { return m_LastError; }

private:
    bool Failed(const char* fallback);
    // The old file as `previous`, without reading it where links exist.
    bool KeepPrevious(const std::filesystem::path& path, const std::filesystem::path& previous);
    // Sweeps the stray temp files of `name`, the first time only.
    void SweepOnce(std::string_view name);

    std::filesystem::path m_Folder;
    Flush m_Flush;
    std::string m_LastError;
    std::set<std::string, std::less<>> m_Swept;
};

} // namespace platform
