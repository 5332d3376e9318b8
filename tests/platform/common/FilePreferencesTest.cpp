/*
 * Integer preferences live in memory and reach a JSON file on an explicit flush or when the object
 * is destroyed. Most checks therefore open a second object on the same path, which sees only what
 * is on disk. The tests also cover unreadable content, flushes that fail and later succeed, and
 * processes killed in the middle of writing. Throughout, the file must hold either the old content
 * or the new content in full, and the defaults passed to GetInt differ from the stored values so
 * that a lost entry shows.
 */
#include "platform/common/FilePreferences.h"
#include "platform/common/AtomicFile.h"
#include "platform/headless/CapturedLog.h"
#include "platform/headless/TempFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform
{
namespace
{

class FilePreferencesTest : public ::testing::Test
{
protected:
    TempFolder m_Folder;
    std::filesystem::path m_Path = m_Folder.Path() / FilePreferences::DefaultFileName;
};

TEST_F(FilePreferencesTest, ValuesSurviveARestart)
{
    {
        FilePreferences preferences(m_Path);
        EXPECT_FALSE(preferences.HasKey("MusicActive"));
        EXPECT_EQ(preferences.GetInt("MusicActive", 1), 1);
        preferences.SetInt("MusicActive", 0);
        preferences.SetInt("SoundsActive", 1);
        // The smallest int is written as a subtraction because 2'147'483'648 does not fit an int,
        // so it cannot be negated as an int literal.
        preferences.SetInt("Big", -2'147'483'647 - 1);
        ASSERT_TRUE(preferences.Flush());
        EXPECT_FALSE(preferences.HasPendingChanges());
    }
    FilePreferences restarted(m_Path);
    EXPECT_TRUE(restarted.HasKey("MusicActive"));
    EXPECT_EQ(restarted.GetInt("MusicActive", 1), 0);
    EXPECT_EQ(restarted.GetInt("SoundsActive", 0), 1);
    EXPECT_EQ(restarted.GetInt("Big", 0), -2'147'483'647 - 1);
    EXPECT_FALSE(restarted.HasKey("VibratorActive"));
}

TEST_F(FilePreferencesTest, PendingChangesAreWrittenOnANormalExit)
{
    {
        FilePreferences preferences(m_Path);
        // There is no Flush here: leaving the scope destroys the object, and that must write the
        // pending value.
        preferences.SetInt("VibratorActive", 0);
    }
    EXPECT_EQ(FilePreferences(m_Path).GetInt("VibratorActive", 1), 0);
}

TEST_F(FilePreferencesTest, DeleteAllReachesDiskWithTheNextFlush)
{
    {
        FilePreferences preferences(m_Path);
        preferences.SetInt("MusicActive", 0);
        ASSERT_TRUE(preferences.Flush());
        preferences.DeleteAll();
        EXPECT_FALSE(preferences.HasKey("MusicActive"));
        ASSERT_TRUE(preferences.Flush());
    }
    // The value 0 had already been flushed, so a new object would find the key again if DeleteAll
    // had only cleared memory.
    EXPECT_FALSE(FilePreferences(m_Path).HasKey("MusicActive"));
}

TEST_F(FilePreferencesTest, FailedFlushIsLoggedOnceAndKeepsTheChangesPending)
{
    const std::filesystem::path folder = m_Folder.Path() / "later";
    CapturedLog log;
    // The parent folder does not exist yet and the preferences do not create it, which is what
    // makes the first two flushes fail.
    FilePreferences preferences(folder / FilePreferences::DefaultFileName, &log);
    preferences.SetInt("MusicActive", 0);
    EXPECT_FALSE(preferences.Flush());
    EXPECT_FALSE(preferences.Flush());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_TRUE(preferences.HasPendingChanges());

    // Once the folder exists the same object can write the change it kept, without SetInt being
    // called again. That success also ends the run of failures, so the next failure is logged
    // anew.
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(preferences.Flush());
    EXPECT_EQ(FilePreferences(folder / FilePreferences::DefaultFileName).GetInt("MusicActive", 1), 0);
    std::filesystem::remove_all(folder);
    preferences.SetInt("MusicActive", 1);
    EXPECT_FALSE(preferences.Flush());
    EXPECT_EQ(log.Lines().size(), 2u) << "a new run of failures is logged again";
}

TEST_F(FilePreferencesTest, BrokenFileReadsAsEmptyIsLoggedAndIsReplaced)
{
    // The text breaks off after a comma with no closing brace, so the whole file is invalid JSON,
    // and even the complete entry before the break is not taken over.
    ASSERT_TRUE(WriteFileAtomically(m_Path, "{\"MusicActive\":0,"));
    CapturedLog log;
    {
        FilePreferences preferences(m_Path, &log);
        EXPECT_FALSE(preferences.HasKey("MusicActive"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].Level, LogLevel::Info) << "a note: a headless run must not fail on it";
        ASSERT_TRUE(preferences.Flush());
    }
    // No key was set above, yet the file was rewritten: a broken file needs replacing even when
    // there are no changes from the caller.
    EXPECT_EQ(*ReadWholeFile(m_Path), "{}") << "replaced by the defaults at the first flush";
    {
        FilePreferences preferences(m_Path, &log);
        preferences.SetInt("SoundsActive", 0);
        ASSERT_TRUE(preferences.Flush());
    }
    // The log still has one line because the second object opened the repaired file, which parses
    // without a note.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(FilePreferences(m_Path).GetInt("SoundsActive", 1), 0);
}

TEST_F(FilePreferencesTest, EntriesThatAreNotIntegersAreSkipped)
{
    // D is 2^32, one of the values too big for an int. Cut to 32 bits it would turn into 0, so it
    // has to be skipped rather than converted. One bad entry does not spoil the others: A is still
    // read.
    ASSERT_TRUE(WriteFileAtomically(m_Path, R"({"A":1,"B":"text","C":1.5,"D":4294967296,"E":[1]})"));
    FilePreferences preferences(m_Path);
    EXPECT_EQ(preferences.GetInt("A", 0), 1);
    for (const char* key : {"B", "C", "D", "E"})
    {
        EXPECT_FALSE(preferences.HasKey(key)) << key;
    }
}

TEST_F(FilePreferencesTest, FlushKilledBeforeTheRenameLeavesTheOldFile)
{
    {
        FilePreferences preferences(m_Path);
        preferences.SetInt("MusicActive", 1);
        ASSERT_TRUE(preferences.Flush());
    }
    // The child is a copy of the test process, including its TempFolder object. It must end
    // without running destructors, or it could remove the folder that the parent still needs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The new content is fully on disk in the temp file, then the process dies.
        WriteTempFile(m_Path, R"({"MusicActive":0})");
        // SIGKILL cannot be caught and runs no cleanup. If it were not delivered, _exit would end
        // the child normally and the parent's WIFSIGNALED check would fail.
        std::raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The one temp file proves that the child got as far as writing before it died, so the checks
    // below really cover the gap between write and rename.
    ASSERT_EQ(TempFilesOf(m_Path).size(), 1u);

    FilePreferences restarted(m_Path);
    EXPECT_EQ(restarted.GetInt("MusicActive", -1), 1);
    restarted.SetInt("MusicActive", 0);
    ASSERT_TRUE(restarted.Flush());
    EXPECT_EQ(FilePreferences(m_Path).GetInt("MusicActive", -1), 0);
}

// A child flushes a large store over and over, each generation with every
// key at the generation's number; it is killed at arbitrary moments. Whatever
// the moment, the file must be one whole generation.
TEST_F(FilePreferencesTest, FlushKilledAtAnyMomentLeavesOneWholeGeneration)
{
    // Many keys make the file large and each flush longer, which raises the chance that a kill
    // lands inside one.
    constexpr int KeyCount = 2000;
    const auto writeGeneration = [&](FilePreferences& preferences, int generation)
    {
        for (int key = 0; key < KeyCount; ++key)
        {
            preferences.SetInt("Key" + std::to_string(key), generation);
        }
        return preferences.Flush();
    };
    {
        FilePreferences preferences(m_Path);
        ASSERT_TRUE(writeGeneration(preferences, 0));
    }
    for (int round = 0; round < 12; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            FilePreferences preferences(m_Path);
            // The loop has no exit, so the child never returns into the test framework; only the
            // parent's kill ends it.
            for (int generation = 1;; ++generation)
            {
                writeGeneration(preferences, generation);
            }
        }
        // The delay grows from 5 ms in round 0 to 5 + 7 * 11 = 82 ms in round 11, so the kills
        // fall at different points of the child's work.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        kill(child, SIGKILL);
        // Waiting for the child ensures it is gone, and can no longer replace the file, before the
        // parent reads it.
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        FilePreferences survivor(m_Path);
        // Key0 sets the number that all other keys must match. It may be 0 or come from an earlier
        // round if the child died before its first commit, and it may go down between rounds
        // because each child starts again at 1. A missing key reads as -1 and fails.
        const int generation = survivor.GetInt("Key0", -1);
        ASSERT_GE(generation, 0) << "round " << round;
        for (int key = 0; key < KeyCount; ++key)
        {
            ASSERT_EQ(survivor.GetInt("Key" + std::to_string(key), -1), generation)
                << "round " << round << ", key " << key;
        }
    }
}

} // namespace
} // namespace platform
