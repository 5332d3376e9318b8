// The files a run writes replace only plain files, never the save, and the
// save goes in and out through plain files only.

#include "../ProgramRun.h"

#include "app/run/OutputTarget.h"
#include "platform/common/AtomicFile.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace app::test
{
namespace
{

namespace fs = std::filesystem;

// Puts one of each kind of file in a folder and asks CheckOutputTarget about it directly. The
// answer is an empty text for a target that may be written, or else the reason for the refusal.
TEST(OutputTargetTest, OnlyAPlainFileOrNothingIsReplacedAndNeverTheSave)
{
    const platform::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directory(data);
    ASSERT_TRUE(platform::WriteFileAtomically(data / "crumbleworks", "save"));
    ASSERT_TRUE(platform::WriteFileAtomically(folder.Path() / "plain.json", "{}"));
    ASSERT_EQ(::mkfifo((folder.Path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder.Path() / "folder");
    // The link leads to a plain file that would be accepted under its own name, so the refusal
    // shows that the link itself is looked at and not what it points to.
    fs::create_symlink(folder.Path() / "plain.json", folder.Path() / "link");
    const struct
    {
        std::string Path;
        const char* Says; // empty: accepted
    } cases[] = {
        {(folder.Path() / "new.json").string(), ""},
        {(folder.Path() / "plain.json").string(), ""},
        {(folder.Path() / "fifo").string(), "is a FIFO"},
        {(folder.Path() / "folder").string(), "is a folder"},
        {(folder.Path() / "link").string(), "is a symbolic link"},
        {"/dev/null", "is a device"},
        {(data / "crumbleworks").string(), "the game's save file"},
        {(folder.Path() / "data" / ".." / "data" / "crumbleworks.bak").string(),
         "the game's save file's backup"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Path);
        const std::string problem = CheckOutputTarget(c.Path, data);
        // An empty text is found in every string, so accepted targets need their own comparison;
        // the search below would pass for them whatever the answer.
        if (std::string(c.Says).empty())
        {
            EXPECT_EQ(problem, "");
        }
        else
        {
            EXPECT_NE(problem.find(c.Says), std::string::npos) << problem;
        }
    }
}

// Each output option refuses such a target in one line with status 2,
// before anything is played or written.
TEST(OutputTargetTest, EveryOutputOptionRefusesATargetThatIsNoFile)
{
    const platform::TempFolder folder;
    const std::string data = " --data-dir " + Quoted(folder.Path().string());
    const std::string assets = " --assets " + Quoted(CW_ASSETS_DIR);
    // A short real run creates the save that the options below are then pointed at.
    ASSERT_EQ(RunProgram("--headless --seconds 2" + assets + data).ExitCode, 0);
    const std::string save = Quoted((folder.Path() / "crumbleworks").string());
    const std::optional<std::string> before = platform::ReadWholeFile(folder.Path() / "crumbleworks");
    // The folder and the FIFO carry the endings .png and .svg, so the command line accepts their
    // names and the refusal has to come from the check of the target.
    fs::create_directory(folder.Path() / "shot.png");
    ASSERT_EQ(::mkfifo((folder.Path() / "report.svg").c_str(), 0600), 0);
    for (const std::string& arguments :
         {"--export-save " + save + data, "--autoplay 1s --summary " + save + assets + data,
          "--autoplay 1s --balance-report " + Quoted((folder.Path() / "report.svg").string()) + assets + data,
          "--screenshot " + Quoted((folder.Path() / "shot.png").string()) + assets + data,
          "--autoplay 1s --screenshot " + Quoted((folder.Path() / "shot.png").string()) + assets + data})
    {
        SCOPED_TRACE(arguments);
        const ProgramResult run = RunProgram(arguments);
        EXPECT_EQ(run.ExitCode, 2) << run.Output;
        EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
    }
    // Two of the runs above named the save as their output, so its content must be the same as
    // before them.
    EXPECT_EQ(platform::ReadWholeFile(folder.Path() / "crumbleworks"), before);
}

// An import reads only a plain file of a save's size; an export says when
// it had to take the backup.
TEST(OutputTargetTest, ImportsReadOnlyPlainFilesAndExportsSayWhenTheyTakeTheBackup)
{
    const platform::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const std::string dataDir = " --data-dir " + Quoted(data.string());
    const std::string assets = " --assets " + Quoted(CW_ASSETS_DIR);
    // The first run writes the save, and the second moves on from it and leaves a backup, which
    // the later steps rely on.
    ASSERT_EQ(RunProgram("--headless --seconds 2" + assets + dataDir).ExitCode, 0);
    ASSERT_EQ(RunProgram("--headless --seconds 2" + assets + dataDir).ExitCode, 0); // a backup now

    ASSERT_EQ(::mkfifo((folder.Path() / "fifo").c_str(), 0600), 0);
    const fs::path big = folder.Path() / "big.json";
    ASSERT_TRUE(platform::WriteFileAtomically(big, "{}"));
    // Grows the two-byte file to 17 MB, just over the limit, without having to write that much
    // data.
    fs::resize_file(big, 17 * 1024 * 1024);
    for (const auto& [path, says] :
         {std::pair<fs::path, const char*>{folder.Path() / "fifo", "is not a file"},
          {"/dev/zero", "is not a file"},
          {big, "larger than 16 MB"}})
    {
        SCOPED_TRACE(path.string());
        // Opening a FIFO with no writer would wait without end, and /dev/zero has no end to read
        // to. The kind of file therefore has to be checked before reading, or this call would
        // hang. The status is 1, not the 2 of a wrong command line.
        const ProgramResult run = RunProgram("--import-save " + Quoted(path.string()) + dataDir);
        EXPECT_EQ(run.ExitCode, 1) << run.Output;
        EXPECT_NE(run.Output.find(says), std::string::npos) << run.Output;
    }

    // From here on the save and its backup are spoilt step by step: a damaged save, a missing
    // save, then both damaged.
    ASSERT_TRUE(platform::WriteFileAtomically(data / "crumbleworks", "damaged"));
    const ProgramResult fromBackup = RunProgram("--headless --seconds 1" + assets + dataDir);
    EXPECT_NE(fromBackup.Output.find("save: went on from the backup"), std::string::npos)
        << fromBackup.Output;
    // The run just made saves as well, so the save is damaged once more before the export is
    // tried.
    ASSERT_TRUE(platform::WriteFileAtomically(data / "crumbleworks", "damaged"));
    const std::string out = (folder.Path() / "out.json").string();
    const ProgramResult exported = RunProgram("--export-save " + Quoted(out) + dataDir);
    EXPECT_EQ(exported.ExitCode, 0) << exported.Output;
    EXPECT_NE(exported.Output.find("its backup was exported"), std::string::npos) << exported.Output;
    // A missing save is told apart from a damaged one in the message, but the backup is exported
    // in both cases, over the out.json of the step before.
    fs::remove(data / "crumbleworks");
    const ProgramResult missing = RunProgram("--export-save " + Quoted(out) + dataDir);
    EXPECT_EQ(missing.ExitCode, 0) << missing.Output;
    EXPECT_NE(missing.Output.find("the save file is missing: its backup was exported"), std::string::npos)
        << missing.Output;

    ASSERT_TRUE(platform::WriteFileAtomically(data / "crumbleworks", "damaged"));
    // With neither file readable the game must still start and exit with 0, and say that it began
    // anew rather than lose the progress silently.
    ASSERT_TRUE(platform::WriteFileAtomically(data / "crumbleworks.bak", "damaged too"));
    const ProgramResult fresh = RunProgram("--headless --seconds 1" + assets + dataDir);
    EXPECT_EQ(fresh.ExitCode, 0) << fresh.Output;
    EXPECT_NE(fresh.Output.find("save: the save could not be read: a new game started"), std::string::npos)
        << fresh.Output;
}

} // namespace
} // namespace app::test
