// --export-save FILE and --import-save FILE: the save file of the data folder
// (--data-dir, or the per-user folder) to and from readable JSON, so a player
// or a maintainer can look at progress, keep it, or carry it to another
// machine. An import is checked whole, as the game checks the save file at
// start-up; a refused file changes nothing.

#include "app/run/RunModes.h"

#include "app/run/DataFolderGuard.h"
#include "app/run/OutputTarget.h"

#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SavePassphrase.h"
#include "platform/common/AtomicFile.h"
#include "platform/common/FolderFileStore.h"
#include "platform/common/OpenSslCrypto.h"
#include "platform/sdl/SdlDataFolder.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <sys/stat.h>

namespace app
{

namespace
{

// A save is a few kilobytes; anything this large is some other file.
constexpr off_t MaxImportBytes = 16 * 1024 * 1024;

} // namespace

int RunSaveTransfer(const Options& options, std::ostream& out, std::ostream& errors)
{
    std::filesystem::path folder;
    try
    {
        folder = platform::SdlDataFolder::Resolve(options.DataDir);
    }
    catch (const std::runtime_error& error)
    {
        errors << "crumbleworks: " << error.what() << "\n";
        return 1;
    }
    // Never beside a running game: its next save would undo the import.
    const std::optional<platform::DataFolderLock> lock = LockDataFolder(folder, errors);
    if (!lock)
    {
        return ExitFolderInUse;
    }
    platform::FolderFileStore files(folder);
    const platform::OpenSslCrypto crypto;
    game::SaveFileStore store(&files, game::SaveFileCodec(&crypto, game::SavePassphrase()));
    std::string error;

    if (options.Mode == RunMode::ExportSave)
    {
        if (const std::string problem = CheckOutputTarget(options.ExportSavePath, folder); !problem.empty())
        {
            errors << "crumbleworks: --export-save: " << problem << "\n";
            return 2;
        }
        std::string note;
        const std::optional<std::string> json = store.ExportJson(error, &note);
        if (!json)
        {
            errors << "crumbleworks: cannot export the save in " << folder.string() << ": " << error << "\n";
            return 1;
        }
        if (!note.empty())
        {
            errors << "crumbleworks: " << note << "\n";
        }
        if (!platform::WriteFileAtomically(options.ExportSavePath, *json))
        {
            errors << "crumbleworks: cannot write " << options.ExportSavePath << "\n";
            return 1;
        }
        out << "crumbleworks: save exported to " << options.ExportSavePath << "\n";
        return 0;
    }

    // Only a plain file of a save's size is read: never wait on a FIFO or read a device.
    struct stat info
    {
    };
    if (::stat(options.ImportSavePath.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        errors << "crumbleworks: " << options.ImportSavePath
               << " is not a file (a folder, a FIFO or a device): nothing was imported\n";
        return 1;
    }
    if (info.st_size > MaxImportBytes)
    {
        errors << "crumbleworks: " << options.ImportSavePath << " is larger than "
               << MaxImportBytes / (1024 * 1024) << " MB, too large to be a save: nothing was imported\n";
        return 1;
    }
    const std::optional<std::string> json = platform::ReadWholeFile(options.ImportSavePath);
    if (!json)
    {
        errors << "crumbleworks: cannot read " << options.ImportSavePath << "\n";
        return 1;
    }
    if (!store.ImportJson(*json, error))
    {
        errors << "crumbleworks: " << options.ImportSavePath
               << " was not imported, the save is unchanged: " << error << "\n";
        return 1;
    }
    out << "crumbleworks: " << options.ImportSavePath << " is now the save in " << folder.string() << "\n";
    return 0;
}

} // namespace app
