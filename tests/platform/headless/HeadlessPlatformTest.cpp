#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace platform
