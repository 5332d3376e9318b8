/*
 * Checks that a data folder given as an argument is created with its missing parents and returned
 * unchanged, and that a path which cannot be a folder is refused.
 */
#include "platform/sdl/SdlDataFolder.h"

#include "platform/headless/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace platform
{
namespace
{

TEST(SdlDataFolderTest, DataDirArgumentIsCreatedOrRefusedWithAReason)
{
    TempFolder folder;
    const std::filesystem::path wanted = folder.Path() / "a" / "b";
    EXPECT_EQ(SdlDataFolder::Resolve(wanted.string()), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));

    {
        // The inner block closes the file, so it exists as a plain file before Resolve sees it.
        std::ofstream(folder.Path() / "file") << "x";
    }
    try
    {
        SdlDataFolder::Resolve((folder.Path() / "file").string());
        FAIL() << "a plain file is not a data folder";
    }
    catch (const std::runtime_error& error)
    {
        // The standard filesystem errors are runtime errors too, so the catch alone would accept a
        // bare one; the message has to name the option the user must correct.
        EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos);
    }
}

} // namespace
} // namespace platform
