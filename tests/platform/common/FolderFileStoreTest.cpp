/*
 * A store maps plain names to files in one existing folder, and every operation refuses a name
 * that could lead elsewhere. The tests write, replace, back up and delete through the store, then
 * look at the real folder for files that should not be there. Temp files are planted with
 * WriteTempFile to stand for a crashed run, and a size limit stands for a full disk. The store
 * never creates its folder, so the fixture does that before each test.
 */
#include "platform/common/FolderFileStore.h"
#include "../../FileSizeLimit.h"
#include "platform/FileName.h"
#include "platform/common/AtomicFile.h"
#include "platform/headless/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace platform
{
namespace
{

class FolderFileStoreTest : public ::testing::Test
{
protected:
    TempFolder m_Folder;
    // The store's path is built from the temp folder, so that member has to be declared first. The
    // store is constructed before SetUp creates its folder, which works because the folder is
    // needed only once files are written.
    FolderFileStore m_Store{m_Folder.Path() / "data"};

    void SetUp() override { std::filesystem::create_directory(m_Folder.Path() / "data"); }
};

TEST_F(FolderFileStoreTest, WritesReadsReplacesAndDeletes)
{
    EXPECT_FALSE(m_Store.Exists("crumbleworks"));
    EXPECT_FALSE(m_Store.ReadText("crumbleworks").has_value());
    EXPECT_TRUE(m_Store.Delete("crumbleworks")) << "deleting a missing file leaves it missing";

    ASSERT_TRUE(m_Store.WriteText("crumbleworks", "first"));
    ASSERT_TRUE(m_Store.WriteText("crumbleworks", "second, longer text"));
    EXPECT_TRUE(m_Store.Exists("crumbleworks"));
    EXPECT_EQ(m_Store.ReadText("crumbleworks"), "second, longer text");
    EXPECT_TRUE(TempFilesOf(m_Store.Folder() / "crumbleworks").empty());

    ASSERT_TRUE(m_Store.WriteText("empty", ""));
    // An empty file reads as an empty string, which differs from the missing value returned for a
    // file that does not exist.
    EXPECT_EQ(m_Store.ReadText("empty"), "");

    EXPECT_TRUE(m_Store.Delete("crumbleworks"));
    EXPECT_FALSE(m_Store.Exists("crumbleworks"));
}

TEST_F(FolderFileStoreTest, RejectsNamesThatLeaveTheFolder)
{
    // A file just outside the store's folder that no name may reach.
    {
        std::ofstream(m_Folder.Path() / "outside") << "keep";
    }
    // One character over the limit is refused, while a name of exactly the limit is accepted at
    // the end of the test.
    const std::string tooLong(MaxFileNameLength + 1, 'a');
    // The views only point at their text, so tooLong has to outlive the array. The last entry
    // gives its length of 3 explicitly; built from the bare literal it would stop at the null
    // character and become the valid name "a". Two dots are refused even inside a name, and a
    // backslash even where the system does not treat it as a separator.
    const std::string_view names[] = {"",
                                      tooLong,
                                      "save..old",
                                      ".",
                                      "..",
                                      "../outside",
                                      "..\\outside",
                                      "a/b",
                                      "/etc/passwd",
                                      ".hidden",
                                      std::string_view("a\0b", 3)};
    for (const std::string_view name : names)
    {
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(FolderFileStore::IsPlainName(name));
        EXPECT_FALSE(m_Store.WriteText(name, "x"));
        EXPECT_FALSE(m_Store.Exists(name));
        EXPECT_FALSE(m_Store.ReadText(name).has_value());
        EXPECT_FALSE(m_Store.Delete(name));
    }
    // Together these two checks show that no refused call deleted the file outside or created
    // anything inside.
    EXPECT_TRUE(std::filesystem::exists(m_Folder.Path() / "outside"));
    EXPECT_TRUE(std::filesystem::is_empty(m_Store.Folder()));
    EXPECT_TRUE(FolderFileStore::IsPlainName("crumbleworks"));
    EXPECT_TRUE(FolderFileStore::IsPlainName(std::string(MaxFileNameLength, 'a')));
}

TEST_F(FolderFileStoreTest, StrayTempFileFromACrashIsIgnoredAndReplaced)
{
    ASSERT_TRUE(m_Store.WriteText("crumbleworks", "old"));
    // The temp file is never committed, which is the state a crash leaves between writing and
    // renaming.
    ASSERT_TRUE(WriteTempFile(m_Store.Folder() / "crumbleworks", "half-writ").has_value());

    EXPECT_EQ(m_Store.ReadText("crumbleworks"), "old");
    ASSERT_TRUE(m_Store.WriteText("crumbleworks", "new"));
    EXPECT_EQ(m_Store.ReadText("crumbleworks"), "new");
}

// A crashed run's temp files go with a new store's first write of the file
// (a store that did not flush them either).
TEST_F(FolderFileStoreTest, FirstWriteOfAFileSweepsTheTempFilesAnEarlierRunLeft)
{
    // In the second round the target already exists with the text "newer", so the sweep is checked
    // both for a first file and for an existing one.
    for (const Flush flush : {Flush::ToDisk, Flush::None})
    {
        const std::filesystem::path target = m_Store.Folder() / "crumbleworks";
        const std::optional<std::filesystem::path> stray = WriteTempFile(target, "half-writ");
        ASSERT_TRUE(stray.has_value());
        std::filesystem::last_write_time(*stray, std::filesystem::file_time_type::clock::now() -
                                                     2 * StrayTempFileAge);

        // A new store object is made in each round because the sweep belongs to a store's first
        // write of a file; m_Store is used only for its folder.
        FolderFileStore store(m_Store.Folder(), flush);
        ASSERT_TRUE(store.WriteText("crumbleworks", "new"));
        EXPECT_FALSE(std::filesystem::exists(*stray));
        EXPECT_EQ(store.ReadText("crumbleworks"), "new");
        bool kept = false;
        ASSERT_TRUE(store.ReplaceKeepingPrevious("crumbleworks", "newer", "crumbleworks.bak", kept));
        EXPECT_TRUE(kept);
        // The backup holds the text from just before the replace: "new" was current when "newer"
        // arrived.
        EXPECT_EQ(store.ReadText("crumbleworks.bak"), "new");
        EXPECT_TRUE(TempFilesOf(target).empty());
    }
}

TEST_F(FolderFileStoreTest, FailedWriteLeavesTheOldFile)
{
    ASSERT_TRUE(m_Store.WriteText("crumbleworks", "old"));
    {
        // With room for 2 bytes the 14 bytes of new text cannot be written. The old text survives
        // because the write does not touch the target until the new content is complete.
        const FileSizeLimit full(2);
        EXPECT_FALSE(m_Store.WriteText("crumbleworks", "new and longer"));
    }
    EXPECT_EQ(m_Store.ReadText("crumbleworks"), "old");
}

// This test does without the fixture because its SetUp would create the folder that has to be
// missing.
TEST(FolderFileStoreMissingFolderTest, FailsWithoutCreatingTheFolder)
{
    TempFolder folder;
    FolderFileStore store(folder.Path() / "missing");
    EXPECT_FALSE(store.WriteText("crumbleworks", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

} // namespace
} // namespace platform
