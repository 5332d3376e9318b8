/*
 * Runs the building tool as a separate program through the shell and judges it by its exit code,
 * its output and the files it leaves. The tests cover a normal conversion, a write cut short by a
 * file size limit and an output folder that cannot exist. Each works in the fixture's temporary
 * folder.
 */
#include "../FileSizeLimit.h"
#include "../ShellRun.h"
#include "platform/common/AtomicFile.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using ToolResult = app::test::ProgramResult;

// The arguments go to the shell as they stand, so paths in them must pass through Quoted first.
ToolResult RunTool(const std::string& arguments)
{
    return app::test::RunShell(std::string("'") + CW_PREPARE_BUILDING_PATH + "' " + arguments);
}

// Single quotes keep spaces and other special characters from the shell; the path must not contain
// a single quote itself.
std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

class PrepareBuildingTest : public ::testing::Test
{
protected:
    platform::TempFolder m_Folder;
    const std::filesystem::path m_Source = std::filesystem::path(CW_BUILDING_SOURCES_DIR) / "Row.json";
};

TEST_F(PrepareBuildingTest, WritesTheTemplate)
{
    const std::filesystem::path output = m_Folder.Path() / "Row.json";
    const ToolResult run = RunTool(Quoted(m_Source) + " " + Quoted(output));
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const auto text = platform::ReadWholeFile(output);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"Pieces\""), std::string::npos);
    EXPECT_TRUE(platform::TempFilesOf(output).empty());
}

// A template that cannot be written whole is never put in place of the old one.
TEST_F(PrepareBuildingTest, AFullDiskKeepsTheOldTemplateAndFails)
{
    const std::filesystem::path output = m_Folder.Path() / "Row.json";
    ASSERT_TRUE(platform::WriteFileAtomically(output, "old template"));
    // Declared outside the block so that the result outlives the limit, which is lifted before the
    // checks run.
    ToolResult run;
    {
        const platform::FileSizeLimit full(64); // inherited by the tool
        run = RunTool(Quoted(m_Source) + " " + Quoted(output));
    }
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("cannot write"), std::string::npos) << run.Output;
    EXPECT_EQ(platform::ReadWholeFile(output), "old template");
    EXPECT_TRUE(platform::TempFilesOf(output).empty());
}

TEST_F(PrepareBuildingTest, FolderProblemsAreReportedNotCrashedOn)
{
    const std::filesystem::path notAFolder = m_Folder.Path() / "file";
    ASSERT_TRUE(platform::WriteFileAtomically(notAFolder, "x"));
    // The parent of the output folder is a regular file, so the folder cannot be created.
    const ToolResult run =
        RunTool("--all " + Quoted(m_Source.parent_path()) + " " + Quoted(notAFolder / "templates"));
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    // The tool's own prefix shows that it reported the problem itself.
    EXPECT_NE(run.Output.find("cw_prepare_building: "), std::string::npos) << run.Output;
}

} // namespace
