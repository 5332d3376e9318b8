#include "game/persistence/SaveFileStore.h"

#include "game/persistence/SavePassphrase.h"
#include "platform/common/FolderFileStore.h"
#include "platform/common/OpenSslCrypto.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// Forking a sanitized process costs tens of milliseconds: the sanitizer
// builds, which check the same code for memory errors, kill fewer times.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Kills = 50;
#else
constexpr int Kills = 200;
#endif

// Generation n: a balance and a level count of n, and a list of worlds whose
// length varies, so the file's size changes from one save to the next.
std::string Generation(int n)
{
    game::SaveFile file;
    file.Coins = game::CoinsSystem::SaveData{static_cast<std::uint64_t>(n)};
    file.Levels.emplace();
    file.Levels->TotalLevelsPassed = n;
    for (int i = 0; i < n % 10; ++i)
    {
        file.Levels->WorldsState.push_back({"World " + std::to_string(i), i, i, 0});
    }
    return game::SaveFileJson(file);
}

// The generation a good file holds, or -1.
int GenerationIn(const game::SaveFileStore& store, std::string_view name)
{
    const std::optional<std::string> json = store.ReadJson(name);
    const std::optional<game::SaveFile> file = json ? game::ParseSaveFile(*json) : std::nullopt;
    if (!file || file->Coins->Coins != static_cast<std::uint64_t>(file->Levels->TotalLevelsPassed))
    {
        return -1;
    }
    return file->Levels->TotalLevelsPassed;
}

// A child saves in a loop and is killed 200 times (Kills) at random moments: every
// time, the save file on disk is one whole save (the new one or the old one),
// and so is its backup.
// A killed process loses nothing that reached the kernel, so the folder can
// live in memory (where flushing to disk costs nothing) and the kills land
// in every phase of many saves.
TEST(SaveFileStoreTest, KilledAtAnyMomentTheFileIsAWholeSave)
{
    std::error_code error;
    const platform::TempFolder folder = std::filesystem::is_directory("/dev/shm", error)
                                            ? platform::TempFolder("/dev/shm")
                                            : platform::TempFolder();
    platform::FolderFileStore files(folder.Path());
    const platform::OpenSslCrypto crypto;
    game::SaveFileStore store(&files, game::SaveFileCodec(&crypto, game::SavePassphrase()));
    ASSERT_TRUE(store.Write(Generation(0)));

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int last = 0;
    int replaced = 0;
    for (int round = 0; round < Kills; ++round)
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(ready[0]);
            for (int n = last + 1;; ++n)
            {
                store.Write(Generation(n));
                if (n == last + 1)
                {
                    [[maybe_unused]] const ssize_t sent = write(ready[1], "!", 1); // saving is under way
                }
            }
        }
        close(ready[1]);
        char signal = 0;
        // Kill at a random moment of the saves that follow the first.
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const int now = GenerationIn(store, game::SaveFileStore::FileName);
        ASSERT_GE(now, last) << "round " << round << ": the save file is not a whole save";
        if (files.Exists(game::SaveFileStore::BackupName))
        {
            ASSERT_GE(GenerationIn(store, game::SaveFileStore::BackupName), 0) << "round " << round;
        }
        replaced += now > last ? 1 : 0;
        last = now;
    }
    EXPECT_GT(replaced, 10) << "the child should get some saves done";
}

} // namespace
