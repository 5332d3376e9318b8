#include "game/persistence/SaveFileStore.h"

#include "game/persistence/SaveWriter.h"

#include "game/persistence/SavePassphrase.h"
#include "platform/common/FolderFileStore.h"
#include "platform/common/OpenSslCrypto.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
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

// A save folder with generation 0 in it, for children to save into and be
// killed. A killed process loses nothing that reached the kernel, so the
// folder can live in memory (where flushing to disk costs nothing) and the
// kills land in every phase of many saves.
struct KilledWriterFolder
{
    // Runs `rounds` rounds: a child runs `saveForever(first, saving)`, which
    // saves generations first, first + 1, ... and calls saving() once the
    // first is under way; the child is killed at a random moment (up to
    // `maxDelayMicroseconds` later). Every time, the save file on disk is one
    // whole save no older than the last seen, and so is its backup.
    // `replaced`: the rounds that found a newer save.
    template <class SaveForever>
    void KillRounds(int rounds, std::uint32_t seed, int maxDelayMicroseconds, SaveForever saveForever,
                    int& replaced)
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> delayMicroseconds(0, maxDelayMicroseconds);
        int last = 0;
        replaced = 0;
        for (int round = 0; round < rounds; ++round)
        {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
            {
                close(ready[0]);
                saveForever(last + 1,
                            [&ready] { [[maybe_unused]] const ssize_t sent = write(ready[1], "!", 1); });
                _exit(1); // not reached: the child saves until it is killed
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

            const int now = GenerationIn(Store, game::SaveFileStore::FileName);
            ASSERT_GE(now, last) << "round " << round << ": the save file is not a whole save";
            if (Files.Exists(game::SaveFileStore::BackupName))
            {
                ASSERT_GE(GenerationIn(Store, game::SaveFileStore::BackupName), 0) << "round " << round;
            }
            replaced += now > last ? 1 : 0;
            last = now;
        }
    }

    const platform::TempFolder Folder = platform::TempFolder::InMemory();
    platform::FolderFileStore Files{Folder.Path()};
    const platform::OpenSslCrypto Crypto;
    const game::SaveFileCodec Codec{&Crypto, game::SavePassphrase()};
    game::SaveFileStore Store{&Files, Codec};
};

// A child saves in a loop and is killed 200 times (Kills) at random moments: every
// time, the save file on disk is one whole save (the new one or the old one),
// and so is its backup.
TEST(SaveFileStoreTest, KilledAtAnyMomentTheFileIsAWholeSave)
{
    KilledWriterFolder folder;
    ASSERT_TRUE(folder.Store.Write(Generation(0)));
    int replaced = 0;
    ASSERT_NO_FATAL_FAILURE(folder.KillRounds(
        Kills, 20261223, 3000,
        [&folder](int first, const auto& saving)
        {
            for (int n = first;; ++n)
            {
                folder.Store.Write(Generation(n));
                if (n == first)
                {
                    saving();
                }
            }
        },
        replaced));
    EXPECT_GT(replaced, 10) << "the child should get some saves done";
}

// The same with the writer thread: the child queues saves (merged while one
// is written) and is killed right after one is queued.
TEST(SaveFileStoreTest, KilledRightAfterAQueuedSaveTheFileIsAWholeSave)
{
    KilledWriterFolder folder;
    ASSERT_TRUE(folder.Store.Write(Generation(0)));
    int replaced = 0;
    ASSERT_NO_FATAL_FAILURE(folder.KillRounds(
        Kills / 4, 20270103, 2000,
        [&folder](int first, const auto& saving)
        {
            game::SaveFileStore own(&folder.Files, folder.Codec);
            own.SetSaveFileState(game::SaveFileStore::SaveFileState::Good);
            game::SaveWriter writer(std::move(own), true);
            for (int n = first;; ++n)
            {
                const std::string json = Generation(n);
                writer.Queue(json, *folder.Codec.Encode(json));
                if (n == first)
                {
                    saving();
                }
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        },
        replaced));
    EXPECT_GT(replaced, 2) << "the child should get some saves done";
}

// A file store that counts what a save asks of it, and can hold a write
// until released (a slow disk).
class CountingFiles final : public platform::IFileStore
{
public:
    explicit CountingFiles(platform::IFileStore& inner) : m_Inner(inner) {}

    bool Exists(std::string_view name) const override { return m_Inner.Exists(name); }
    platform::FileKind KindOf(std::string_view name) const override { return m_Inner.KindOf(name); }
    std::optional<std::string> ReadText(std::string_view name) const override
    {
        ++Reads;
        return m_Inner.ReadText(name);
    }
    bool WriteText(std::string_view name, std::string_view text) override
    {
        Hold();
        ++Writes;
        return m_Inner.WriteText(name, text);
    }
    bool Delete(std::string_view name) override { return m_Inner.Delete(name); }
    bool ReplaceKeepingPrevious(std::string_view name, std::string_view text, std::string_view previous,
                                bool& kept) override
    {
        Hold();
        ++Writes;
        return m_Inner.ReplaceKeepingPrevious(name, text, previous, kept);
    }

    void SetHolding(bool holding)
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Holding = holding;
        }
        m_Released.notify_all();
    }
    // Waits until a write is being held.
    void AwaitHeld()
    {
        std::unique_lock lock(m_Mutex);
        m_Released.wait(lock, [this] { return m_Held > 0; });
    }

    mutable std::atomic<int> Reads{0};
    std::atomic<int> Writes{0};

private:
    void Hold()
    {
        std::unique_lock lock(m_Mutex);
        ++m_Held;
        m_Released.notify_all();
        m_Released.wait(lock, [this] { return !m_Holding; });
        --m_Held;
    }

    platform::IFileStore& m_Inner;
    std::mutex m_Mutex;
    std::condition_variable m_Released;
    bool m_Holding = false;
    int m_Held = 0;
};

// Saves queued while one is on its way to the disk merge into the newest;
// each save is one replacing write that keeps the old file as the backup
// without reading it back.
TEST(SaveFileStoreTest, TheWriterMergesQueuedSavesAndNeverReadsTheOldFileBack)
{
    const platform::TempFolder folder;
    platform::FolderFileStore disk(folder.Path());
    CountingFiles files(disk);
    const platform::OpenSslCrypto crypto;
    const game::SaveFileCodec codec(&crypto, game::SavePassphrase());
    ASSERT_TRUE(game::SaveFileStore(&disk, codec).Write(Generation(1)));
    game::SaveFileStore store(&files, codec);
    store.SetSaveFileState(game::SaveFileStore::SaveFileState::Good); // as the read at start-up found it
    game::SaveWriter writer(std::move(store), true);
    const auto queue = [&](int n) { writer.Queue(Generation(n), *codec.Encode(Generation(n))); };

    files.SetHolding(true);
    queue(2);
    files.AwaitHeld(); // generation 2 is being written
    for (int n = 3; n <= 9; ++n)
    {
        queue(n);
    }
    files.SetHolding(false);
    writer.Drain();

    const std::vector<game::SaveWriter::Outcome> outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u) << "generation 2, then only the newest of the rest";
    EXPECT_TRUE(outcomes[0].Written && outcomes[1].Written);
    EXPECT_EQ(outcomes[1].JsonText, Generation(9));
    EXPECT_EQ(files.Writes, 2);
    EXPECT_EQ(files.Reads, 0) << "the old file is never read back";
    const game::SaveFileStore check(&disk, codec);
    EXPECT_EQ(GenerationIn(check, game::SaveFileStore::FileName), 9);
    EXPECT_EQ(GenerationIn(check, game::SaveFileStore::BackupName), 2);
}

} // namespace
