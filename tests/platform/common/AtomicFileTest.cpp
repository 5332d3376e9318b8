/*
 * These tests pin down how a file is replaced as a whole: the new text goes to a temp file beside
 * the target, and a commit then moves it over the target's name. They look at the folder from
 * outside, through TempFilesOf, ReadWholeFile and a plain entry count, to check what remains after
 * success, a failed write, a failed rename and a crash. Temp files left over from a crash are aged
 * by hand, because the sweep during a write goes by modification time.
 */
#include "platform/common/AtomicFile.h"
#include "../../FileSizeLimit.h"
#include "platform/headless/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace platform
{
namespace
{

class AtomicFileTest : public ::testing::Test
{
protected:
    TempFolder m_Folder;
    std::filesystem::path m_Path = m_Folder.Path() / "crumbleworks";

    std::size_t EntriesInFolder() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
        {
            ++count;
        }
        return count;
    }
};

TEST_F(AtomicFileTest, EveryWriteHasATempFileOfItsOwn)
{
    std::set<std::filesystem::path> temps;
    for (int i = 0; i < 4; ++i)
    {
        const auto temp = WriteTempFile(m_Path, "generation " + std::to_string(i));
        ASSERT_TRUE(temp.has_value());
        EXPECT_TRUE(temps.insert(*temp).second) << "a temp name was used twice";
    }
    EXPECT_EQ(TempFilesOf(m_Path).size(), 4u);
    // Of the four temp files the committed one becomes the target, so three are left under temp
    // names.
    ASSERT_TRUE(CommitTempFile(*temps.begin(), m_Path));
    EXPECT_EQ(TempFilesOf(m_Path).size(), 3u) << "the other writes' files are not touched";

    // A finished write leaves nothing but its target (and others' fresh temps).
    ASSERT_TRUE(WriteFileAtomically(m_Path, "final"));
    EXPECT_EQ(ReadWholeFile(m_Path), "final");
    // The three remaining temps were written moments ago, so the sweep of this write must take
    // them for other writers' work and leave them.
    EXPECT_EQ(TempFilesOf(m_Path).size(), 3u);
}

TEST_F(AtomicFileTest, LinksAreReplacedNeverWrittenThrough)
{
    const std::filesystem::path outside = m_Folder.Path() / "outside";
    std::ofstream(outside) << "keep";
    // Where a temp file of a fixed name would go, and the target itself.
    std::filesystem::create_symlink(outside, m_Folder.Path() / ".crumbleworks.tmp");
    std::filesystem::create_symlink(outside, m_Path);

    ASSERT_TRUE(WriteFileAtomically(m_Path, "new"));
    EXPECT_EQ(ReadWholeFile(outside), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(m_Path));
    EXPECT_EQ(ReadWholeFile(m_Path), "new");
}

TEST_F(AtomicFileTest, FailedWriteOnAFullDiskLeavesTheOldFileAndNoTempFile)
{
    ASSERT_TRUE(WriteFileAtomically(m_Path, "old"));
    {
        // The limit lasts until the closing brace, so the checks below run with writing possible
        // again. "old" was stored before it took effect.
        const FileSizeLimit full(8);
        EXPECT_FALSE(WriteFileAtomically(m_Path, "a text longer than the disk has room for"));
    }
    EXPECT_EQ(ReadWholeFile(m_Path), "old");
    EXPECT_TRUE(TempFilesOf(m_Path).empty());
    // Counting every entry also catches a leftover whose name TempFilesOf would not recognise.
    EXPECT_EQ(EntriesInFolder(), 1u);

    // A rename that fails (a folder holds the target's name) also cleans up.
    const std::filesystem::path blocked = m_Folder.Path() / "blocked";
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(WriteFileAtomically(blocked, "x"));
    EXPECT_TRUE(TempFilesOf(blocked).empty());
}

TEST_F(AtomicFileTest, StrayTempFilesOfACrashAreSweptOnceOld)
{
    const auto stale = WriteTempFile(m_Path, "crashed long ago");
    const auto fresh = WriteTempFile(m_Path, "another writer, still busy");
    ASSERT_TRUE(stale && fresh);
    // Backdating to twice the stray age puts this file well past the threshold, while the other
    // one keeps its current time.
    std::filesystem::last_write_time(*stale,
                                     std::filesystem::file_time_type::clock::now() - 2 * StrayTempFileAge);
    // This name starts with the target's own name and its temp file is just as old as the stale
    // one, so a sweep that matched by a loose prefix would wrongly delete it.
    const std::filesystem::path otherTarget = m_Folder.Path() / "crumbleworks.bak";
    const auto unrelated = WriteTempFile(otherTarget, "not this target's");
    std::filesystem::last_write_time(*unrelated,
                                     std::filesystem::file_time_type::clock::now() - 2 * StrayTempFileAge);

    EXPECT_EQ(ReadWholeFile(m_Path), std::nullopt) << "readers never see temp files";
    ASSERT_TRUE(WriteFileAtomically(m_Path, "new"));
    EXPECT_FALSE(std::filesystem::exists(*stale));
    EXPECT_TRUE(std::filesystem::exists(*fresh));
    EXPECT_TRUE(std::filesystem::exists(*unrelated));
}

} // namespace
} // namespace platform
