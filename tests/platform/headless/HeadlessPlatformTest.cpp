#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform
{
namespace
{

TEST(HeadlessPlatformTest, DataFolderOutlivesARestartOnTheSameFolder)
{
    TempFolder folder;
    {
        HeadlessPlatform first(folder.Path());
        first.Preferences().SetInt("SoundsActive", 0);
        ASSERT_TRUE(first.Files().WriteText("crumbleworks", "save"));
    }
    HeadlessPlatform second(folder.Path());
    EXPECT_EQ(second.Preferences().GetInt("SoundsActive", 1), 0);
    EXPECT_EQ(second.Files().ReadText("crumbleworks"), "save");
}

// Its own scratch folder (in memory where the system has one) holds the
// files while it lives and goes with it.
TEST(HeadlessPlatformTest, OwnDataFolderWorksAndGoesWithThePlatform)
{
    std::filesystem::path folder;
    {
        HeadlessPlatform platform;
        folder = platform.DataFolder();
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        ASSERT_TRUE(platform.Files().WriteText("crumbleworks", "save"));
        bool kept = false;
        ASSERT_TRUE(
            platform.Files().ReplaceKeepingPrevious("crumbleworks", "newer", "crumbleworks.bak", kept));
        EXPECT_EQ(platform.Files().ReadText("crumbleworks.bak"), "save");
        EXPECT_EQ(platform.Files().ReadText("crumbleworks"), "newer");
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// Data in memory alone: no folder, and files and preferences that work.
TEST(HeadlessPlatformTest, DataInMemoryNeedsNoFolder)
{
    HeadlessPlatform platform{HeadlessPlatform::DataInMemory{}};
    EXPECT_TRUE(platform.DataFolder().empty());
    ASSERT_TRUE(platform.Files().WriteText("crumbleworks", "save"));
    EXPECT_EQ(platform.Services().Files->ReadText("crumbleworks"), "save");
    platform.Preferences().SetInt("SoundsActive", 0);
    EXPECT_TRUE(platform.Preferences().Flush());
    EXPECT_EQ(platform.Services().Preferences->GetInt("SoundsActive", 1), 0);
}

} // namespace
} // namespace platform
