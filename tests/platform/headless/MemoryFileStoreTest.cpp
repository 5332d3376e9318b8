/*
 * One script of text commands runs against a store in memory and a store on disk, and after every
 * step the two answers must be the same text. Answer turns a command into a store call and its
 * results into a string. The folder store serves as the reference, so no expected values are
 * listed. Both stores keep their files from step to step, which makes the order of the script part
 * of the test.
 */
#include "platform/headless/MemoryFileStore.h"
#include "platform/FileName.h"
#include "platform/common/FolderFileStore.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform
{
namespace
{

// Everything a store answers to one step, written out so that two stores'
// answers compare as text.
std::string Answer(IFileStore& store, const std::string& step)
{
    // The command is cut at its first space only, so "read " gives an empty name and "write  x",
    // with two spaces, gives an empty name and the text "x". This is how the script reaches the
    // empty-name case.
    const auto [op, rest] = [&]
    {
        const std::size_t space = step.find(' ');
        return std::pair(step.substr(0, space), space == std::string::npos ? "" : step.substr(space + 1));
    }();
    // The rest is cut once more into a name and an argument. Without a second space, substr takes
    // everything as the name and the argument is empty.
    const std::size_t space = rest.find(' ');
    const std::string name = rest.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : rest.substr(space + 1);
    const auto kind = [&](const std::string& of)
    {
        const FileKind k = store.KindOf(of);
        return std::string(k == FileKind::Regular ? "file" : k == FileKind::Missing ? "missing" : "other");
    };
    if (op == "write")
    {
        return store.WriteText(name, arg) ? "ok" : "refused";
    }
    if (op == "read")
    {
        return store.ReadText(name).value_or("<none>") + " " + kind(name);
    }
    if (op == "delete")
    {
        return store.Delete(name) ? "ok " + kind(name) : "refused";
    }
    if (op == "rename")
    {
        return store.Rename(name, arg) ? "ok" : "refused";
    }
    if (op == "replace") // replace NAME keeping BACKUP, text "new"
    {
        bool kept = false;
        const bool written = store.ReplaceKeepingPrevious(name, "new", arg, kept);
        // Success and the kept flag are reported separately, since a replace can succeed with no
        // previous file to keep.
        return std::string(written ? "ok" : "refused") + (kept ? " kept" : " not kept");
    }
    return "unknown step " + step;
}

// The store in memory keeps the rules and the results of the one on disk,
// step for step: names, replaces with their backups, renames, deletes.
TEST(MemoryFileStoreTest, AnswersEveryStepAsAFolderOnDiskDoes)
{
    // Replaces are tried with and without an existing file, and renames with a free, a taken and a
    // missing name. The refused names come late, and reading save.bak after them shows whether a
    // refused step changed anything.
    const std::vector<std::string> steps = {
        "read save",
        "delete save",
        "replace save save.bak",
        "read save",
        "read save.bak",
        "write save one",
        "replace save save.bak",
        "read save",
        "read save.bak",
        "write save two",
        "read save",
        "write empty ",
        "read empty",
        "rename empty moved",
        "read empty",
        "read moved",
        "rename gone elsewhere",
        "rename moved save",
        "read save",
        "delete save",
        "read save",
        "write .hidden x",
        "read .hidden",
        "write ../outside x",
        "read ../outside",
        "write a/b x",
        "delete a/b",
        "rename save.bak ..",
        "replace save.bak .x",
        "read save.bak",
        "write  x",
        "read ",
    };
    TempFolder folder;
    FolderFileStore disk(folder.Path(), Flush::None);
    MemoryFileStore memory;
    for (const std::string& step : steps)
    {
        EXPECT_EQ(Answer(memory, step), Answer(disk, step)) << step;
    }
}

} // namespace
} // namespace platform
