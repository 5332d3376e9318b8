// --export-save FILE and --import-save FILE: the save file of the data folder
// (--data-dir, or the per-user folder) to and from readable JSON, so a player
// or a maintainer can look at progress, keep it, or carry it to another
// machine. An import is checked whole, as the game checks the save file at
// start-up; a refused file changes nothing.

#include "app/run/RunModes.h"

#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SavePassphrase.h"
#include "platform/common/AtomicFile.h"
#include "platform/common/FolderFileStore.h"
#include "platform/common/OpenSslCrypto.h"
#include "platform/sdl/SdlDataFolder.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace app
{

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
    platform::FolderFileStore files(folder);
    const platform::OpenSslCrypto crypto;
    game::SaveFileStore store(&files, game::SaveFileCodec(&crypto, game::SavePassphrase()));
    std::string error;

    if (options.Mode == RunMode::ExportSave)
    {
        const std::optional<std::string> json = store.ExportJson(error);
        if (!json)
        {
            errors << "crumbleworks: cannot export the save in " << folder.string() << ": " << error << "\n";
            return 1;
        }
        if (!platform::WriteFileAtomically(options.ExportSavePath, *json))
        {
            errors << "crumbleworks: cannot write " << options.ExportSavePath << "\n";
            return 1;
        }
        out << "crumbleworks: save exported to " << options.ExportSavePath << "\n";
        return 0;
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
