/*
 * Drives the save service through the fixture: put the services in a known state, save, then
 * reload or Restart() and compare. StateRecord() is the usual yardstick, the whole state as text
 * with the save's own time set to 0. The fixture lets saves go to a background writer, so a test
 * that inspects or swaps a file first waits through FinishWrites() or Read(). Damaged files are
 * planted through Platform.Files() or the file system, past the save service. Later tests check
 * what is logged, counted and kept aside when reading or writing fails.
 */
#include "SaveFixture.h"

#include "../../FileSizeLimit.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SavePassphrase.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using savetest::SaveFixture;
using SaveSystemTest = SaveFixture;

// 2^63 plus 12345: too big for a signed 64-bit integer, and a double would round it to 2^63 +
// 12288, since doubles of that size lie 2048 apart. A balance that passes through either type on
// its way to disk comes back changed.
constexpr std::uint64_t Above2To63 = 9'223'372'036'854'775'808ull + 12'345;

// A state in which every field differs from its default.
void PlayALittle(SaveFixture& game)
{
    // The worlds stand in a different order than in the fixture's list, and one name is not ASCII,
    // so states have to be matched by name and the name has to survive the encoding.
    game.Levels->Deserialize({{}, {{"Ünterwald", 7, 2, 10}, {"Village", -3, 4, 15}}, 31});
    game.Coins->SetCoins(Above2To63);
    game.Upgrades->Deserialize({{{"Ünterwald", 1, 2, 3}, {"Village", 9, 8, 7}}});
    game.Income->Deserialize({123});
    // Index 2 is the last of the fixture's three worlds, so it is in range yet differs from the
    // default 0.
    game.Worlds->Deserialize({{}, 2});
    game.RateUs->Deserialize({{}, 638'400'000'000'000'000});
}

TEST_F(SaveSystemTest, ARestartContinuesWithEveryFieldExactly)
{
    // Kept to prove below that PlayALittle changed something; otherwise a restart that loads
    // nothing could pass too.
    const std::string fresh = StateRecord();
    PlayALittle(*this);
    Save->SaveGame();
    const std::string played = StateRecord();
    ASSERT_NE(played, fresh);

    // The save may still be queued here, so the checks below also rest on the old game finishing
    // its write before the new one reads the file.
    Restart();
    EXPECT_EQ(StateRecord(), played);
    // Both records compared above come from the same serializer, which could hide a mistake made
    // alike on both sides. These checks ask the services directly.
    EXPECT_EQ(Coins->Coins(), Above2To63);
    EXPECT_EQ(*Levels->FindState("Ünterwald"), (game::LevelsSystem::WorldState{"Ünterwald", 7, 2, 10}));
    EXPECT_EQ(Worlds->CurrentWorldIndex(), 2);
    EXPECT_EQ(RateUs->Status(), 638'400'000'000'000'000);
    // The 123 set by PlayALittle is not what comes back, because saving stamps the leave time with
    // the clock.
    EXPECT_EQ(Income->LeaveTime(), Platform.Clock().NowTicks()) << "the moment of the save";
}

// A file that is there but is not a save: the read fails, every service keeps
// its state, and the file stays as it is until a save replaces it.
TEST_F(SaveSystemTest, UnreadableFilesAreRefusedWholeAndChangeNothing)
{
    const platform::OpenSslCrypto& crypto = Platform.Crypto();
    const game::SaveFileCodec codec(&crypto, game::SavePassphrase());
    // The MD5 of the pass phrase is 16 bytes, the size of an AES-128 key; it serves as both key
    // and initialization vector below.
    const auto key = *crypto.Md5(game::SavePassphrase());
    // Builds a save file by hand, so that the length in front of the JSON can be false: four
    // bytes, lowest first, then the text, encrypted and put in Base64. A length of 1000 (0x3E8)
    // gives E8 03 00 00, and -5 gives FB FF FF FF.
    const auto withLength = [&](std::int32_t length, const std::string& json)
    {
        std::string plain(4, '\0');
        for (int i = 0; i < 4; ++i)
        {
            plain[i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
        }
        return crypto.Base64Encode(*crypto.EncryptAes128Cbc(key, key, plain + json));
    };
    // A valid record placed ahead of a bad one. If loading applied records as it went, these
    // levels would be in place before the refusal and StateRecord() would differ.
    const std::string goodLevels = R"("LevelsSystem":{"WorldsState":[{"WorldName":"Village",)"
                                   R"("CurrentLevelPiecesCount":3,"CurrentLevelIndex":1,"PrevCycle":0}]})";
    // The cases follow the stages of reading: Base64, whole blocks, padding, key, length, JSON,
    // types, ranges. Fifteen bytes are one short of an AES block, "\x02" is one byte of a
    // four-byte length, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit balance
    // can hold.
    const struct
    {
        const char* Name;
        std::string FileText;
    } cases[] = {
        {"empty file", ""},
        {"not Base64", "this is not a save file!"},
        {"Base64 of a partial block", crypto.Base64Encode("fifteen bytes..")},
        {"wrong padding", crypto.Base64Encode(std::string(32, 'x'))},
        {"another build's pass phrase", *game::SaveFileCodec(&crypto, "another 16 chars").Encode("{}")},
        {"length 0", withLength(0, "{}")},
        {"negative length", withLength(-5, "{}")},
        {"length prefix cut short", crypto.Base64Encode(*crypto.EncryptAes128Cbc(key, key, "\x02"))},
        {"not JSON", *codec.Encode("{\"CoinsSystem\":")},
        {"JSON but not an object", *codec.Encode("[1,2]")},
        {"a text where the balance belongs",
         *codec.Encode("{" + goodLevels + R"(,"CoinsSystem":{"Coins":"12"}})")},
        {"a record that is not an object", *codec.Encode("{" + goodLevels + R"(,"RateUs":5})")},
        {"a level number past the range",
         *codec.Encode(R"({"LevelsSystem":{"WorldsState":[{"WorldName":"V","PrevCycle":2147483647}]}})")},
        {"a balance past the range", *codec.Encode(R"({"CoinsSystem":{"Coins":18446744073709551616}})")},
    };
    // A balance other than the default, so that a failed load which resets the services is noticed
    // as well.
    Coins->SetCoins(5);
    const std::string before = StateRecord();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Platform.Files().WriteText(game::SaveFileStore::FileName, c.FileText));
        // Loads into the running game instead of restarting, since a restart would replace the
        // very state that must stay untouched.
        EXPECT_FALSE(Save->LoadGame());
        EXPECT_EQ(StateRecord(), before);
        // Read() waits for queued writes first, so a save set off by the failed load would show up
        // here.
        EXPECT_EQ(Read(game::SaveFileStore::FileName), c.FileText);
    }

    // The plaintext may end before its length says: what is there is read.
    ASSERT_TRUE(Platform.Files().WriteText(game::SaveFileStore::FileName,
                                           withLength(1000, R"({"CoinsSystem":{"Coins":77}})")));
    // The length says 1000 while the JSON has 28 characters, and it still loads. A length that is
    // too long is accepted, unlike the zero and negative ones above.
    EXPECT_TRUE(Save->LoadGame());
    EXPECT_EQ(Coins->Coins(), 77u);
}

TEST_F(SaveSystemTest, MissingRecordsAndKeysTakeTheirDefaultsAndUnknownKeysAreIgnored)
{
    // Starts from a state with no defaults in it, so each default found below was put there by the
    // load and is not left over.
    PlayALittle(*this);
    ASSERT_TRUE(game::SaveFileStore::FromPlatform().Write(
        R"({"Extra":[1,{"a":null}],"CoinsSystem":{"Coins":9,"Bonus":"x"},"LevelsSystem":null,)"
        R"("WorldsController":{}})"));
    // Three kinds of gap are covered: a null record (LevelsSystem), an empty one
    // (WorldsController) and absent ones (RateUs, UpgradeSystem). Unknown keys appear both beside
    // the records and inside one.
    ASSERT_TRUE(Save->LoadGame());
    EXPECT_EQ(Coins->Coins(), 9u);
    EXPECT_EQ(Levels->FindState("Ünterwald"), nullptr);
    EXPECT_EQ(Worlds->CurrentWorldIndex(), 0);
    EXPECT_EQ(RateUs->Status(), -1);
    EXPECT_TRUE(Upgrades->WorldsUpgrade().empty());
}

TEST_F(SaveSystemTest, AnUnreadableFileFallsBackOnTheBackupAndIsKeptAside)
{
    Coins->SetCoins(10);
    Save->SaveGame();
    Save->FinishWrites(); // else the two saves merge into one
    Coins->SetCoins(20);
    Save->SaveGame(); // the first file is now the backup
    Save->FinishWrites();
    EXPECT_TRUE(game::SaveFileStore::FromPlatform().IsGood(game::SaveFileStore::BackupName));
    ASSERT_TRUE(Platform.Files().WriteText(game::SaveFileStore::FileName, "damaged"));

    Restart();
    EXPECT_EQ(Coins->Coins(), 10u) << "the backup's balance";
    EXPECT_EQ(Read(game::SaveFileStore::FileName), "damaged") << "untouched until the next save";
    Save->SaveGame();
    EXPECT_EQ(Read(game::SaveFileStore::UnreadableName), "damaged");
    // The 20 was lost with the damaged file; the game carried on from the backup's 10 and saved
    // that.
    Restart();
    EXPECT_EQ(Coins->Coins(), 10u);
}

TEST_F(SaveSystemTest, AnotherBuildsFileStartsFreshAndIsCopiedAsideBeforeTheFirstSave)
{
    // A well-formed save in every respect but the pass phrase, so the key is what makes it
    // unreadable.
    const std::string foreign = *game::SaveFileCodec(&Platform.Crypto(), "another 16 chars")
                                     .Encode(R"({"CoinsSystem":{"Coins":5000}})");
    ASSERT_TRUE(Platform.Files().WriteText(game::SaveFileStore::FileName, foreign));
    Restart();
    // There is no backup in this folder to fall back on, so the game starts at 0 and the 5000
    // stays unread.
    EXPECT_EQ(Coins->Coins(), 0u);
    Coins->SetCoins(3);
    Save->SaveGame();
    EXPECT_EQ(Read(game::SaveFileStore::UnreadableName), foreign);
    EXPECT_FALSE(Platform.Files().Exists(game::SaveFileStore::BackupName)) << "only good files are backups";
    Restart();
    EXPECT_EQ(Coins->Coins(), 3u);
}

TEST_F(SaveSystemTest, DeleteSaveRemovesTheFilesAndSwitchesAndResetsEveryService)
{
    PlayALittle(*this);
    Save->SaveGame();
    Save->SaveGame();
    Platform.Preferences().SetInt("MusicActive", 0);
    Platform.Preferences().SetInt("VibratorActive", 0);
    // Puts the switches on disk, so that the second check below, which opens the preferences file
    // afresh, shows the deletion reached the file and not just memory.
    ASSERT_TRUE(Platform.Preferences().Flush());

    Save->DeleteSave();
    EXPECT_FALSE(Platform.Files().Exists(game::SaveFileStore::FileName));
    EXPECT_FALSE(Platform.Files().Exists(game::SaveFileStore::BackupName));
    EXPECT_FALSE(Platform.Preferences().HasKey("MusicActive"));
    EXPECT_FALSE(platform::FilePreferences(Platform.DataFolder() / platform::FilePreferences::DefaultFileName)
                     .HasKey("VibratorActive"));
    EXPECT_EQ(Coins->Coins(), 0u);
    EXPECT_EQ(RateUs->Status(), -1);
    EXPECT_EQ(Levels->Serialize().WorldsState.size(), 0u);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 0);
    EXPECT_EQ(Income->LeaveTime(), 0);
    EXPECT_TRUE(Upgrades->WorldsUpgrade().empty());
}

// A fake data folder that refuses every change, as a read-only one does
// (the tests run as root, for whom a read-only folder is still writable).
class ReadOnlyFiles final : public platform::IFileStore
{
public:
    // Borrows the inner store, which must outlive this object. Reads pass through to it, so
    // existing files stay visible while changes fail.
    explicit ReadOnlyFiles(platform::IFileStore& inner) : m_Inner(inner) {}
    bool Exists(std::string_view name) const override { return m_Inner.Exists(name); }
    std::optional<std::string> ReadText(std::string_view name) const override
    {
        return m_Inner.ReadText(name);
    }
    bool WriteText(std::string_view, std::string_view) override { return false; }
    bool Delete(std::string_view) override { return false; }

private:
    platform::IFileStore& m_Inner;
};

TEST_F(SaveSystemTest, AWriteThatCannotReachTheDiskChangesNothingAndIsLoggedOnce)
{
    PlayALittle(*this);
    Save->SaveGame();
    const std::string saved = Read(game::SaveFileStore::FileName);
    // From here the state in memory (42) and the file on disk differ, so a failed save that
    // altered either one would be caught.
    Coins->SetCoins(42);
    const std::string state = StateRecord();
    const int saves = Save->SaveCount();
    const auto errors = [&]
    {
        int count = 0;
        for (const platform::LogLine& line : Platform.Log().Lines())
        {
            count += line.Level == platform::LogLevel::Error ? 1 : 0;
        }
        return count;
    };

    {
        // The limit lasts to the end of this block. FinishWrites() has to stay inside it, or the
        // writer could get to the disk after the limit is gone.
        const platform::FileSizeLimit full(16); // a full disk
        Save->SaveGame();
        Save->SaveGame();
        Save->FinishWrites();
    }
    EXPECT_EQ(errors(), 1);
    // A second kind of failure straight after the first, with no good save between them, so it
    // belongs to the same run and adds no log line.
    ReadOnlyFiles readOnly(Platform.Files());
    platform::PlatformServices services = Platform.Services();
    services.Files = &readOnly;
    game::SetPlatform(services);
    Save->SaveGame();
    // Must come before the normal services are put back, or the queued save could go to the real
    // folder.
    Engine().NotifyApplicationPause(true); // waits for the writer
    game::SetPlatform(Platform.Services());

    EXPECT_EQ(errors(), 1) << "one line for the whole run of failures";
    EXPECT_EQ(StateRecord(), state);
    EXPECT_EQ(Save->SaveCount(), saves);
    EXPECT_EQ(Read(game::SaveFileStore::FileName), saved);

    Save->SaveGame(); // the disk is back
    EXPECT_EQ(Save->SaveCount(), saves + 1);
    Restart();
    EXPECT_EQ(Coins->Coins(), 42u);
}

// Lines the game logged that hold `text`.
int LinesWith(SaveFixture& game, const std::string& text)
{
    // Counts over the log of the platform, which outlives Restart(), so lines from earlier
    // launches are included until the log is cleared.
    int count = 0;
    for (const platform::LogLine& line : game.Platform.Log().Lines())
    {
        count += line.Text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The save file gone, or something other than a file in its place: the game
// goes on from the backup, says so, and the backup survives the saves that follow.
TEST_F(SaveSystemTest, AMissingOrNonFileSaveGoesOnFromTheBackup)
{
    namespace fs = std::filesystem;
    const fs::path file = Platform.DataFolder() / game::SaveFileStore::FileName;
    const struct
    {
        const char* Name;
        void (*Make)(const fs::path&);
        const char* Said;
        int WriteErrors; // a folder cannot be replaced: the system's reason is logged
    } cases[] = {
        {"missing", [](const fs::path&) {}, "The save file is missing", 0},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }, "it is not a file", 1},
        {"a dangling link", [](const fs::path& path) { fs::create_symlink(path.string() + ".gone", path); },
         "it is not a file", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The rounds share one data folder, so the progress of the round before is dropped first.
        Save->DeleteProgress();
        Coins->SetCoins(10);
        Save->SaveGame();
        Save->FinishWrites();
        Coins->SetCoins(20);
        Save->SaveGame();
        Save->FinishWrites(); // the backup holds 10
        // The path has to be free before Make puts a folder or a link there.
        fs::remove(file);
        c.Make(file);

        Restart();
        EXPECT_EQ(Coins->Coins(), 10u);
        EXPECT_EQ(Save->Loaded(), game::SaveSystem::LoadResult::FromBackup);
        EXPECT_EQ(LinesWith(*this, c.Said), 1);
        EXPECT_EQ(LinesWith(*this, "the game goes on from its backup"), 1);
        // Two saves, each waited for, give the file that replaced the lost one a chance to push
        // out the backup. In the folder case both fail, yet one line is logged.
        Save->SaveGame();
        Save->FinishWrites();
        Save->SaveGame();
        Save->FinishWrites();
        EXPECT_EQ(LinesWith(*this, "could not be written (Is a directory)"), c.WriteErrors);
        // Takes away the main file, or the folder still in its place, so the 10 below has to come
        // from the backup.
        fs::remove_all(file);
        Restart();
        EXPECT_EQ(Coins->Coins(), 10u) << "the backup outlived the saves after it";
        // The counts of 1 above are per round and would add up otherwise.
        Platform.Log().Clear();
    }
}

// Two builds with their own pass phrases taking turns on one folder: each
// turn moves the other's file aside, and five of them are kept, newest first.
TEST_F(SaveSystemTest, UnreadableSavesKeepFiveGenerationsAndSayWhy)
{
    // The number makes each turn's file distinct. The check below encodes it again, so it relies
    // on equal JSON giving equal file text.
    const auto foreign = [&](int n)
    {
        return *game::SaveFileCodec(&Platform.Crypto(), "another 16 chars")
                    .Encode(R"({"CoinsSystem":{"Coins":)" + std::to_string(n) + "}}");
    };
    for (int turn = 0; turn < 7; ++turn)
    {
        ASSERT_TRUE(Platform.Files().WriteText(game::SaveFileStore::FileName, foreign(turn)));
        Restart();
        // Not FromBackup: a turn saves once, and the next foreign file overwrites that save before
        // a second one could turn it into a backup.
        EXPECT_EQ(Save->Loaded(), game::SaveSystem::LoadResult::Unreadable);
        Save->SaveGame();
        Save->FinishWrites();
    }
    for (int generation = 0; generation < 5; ++generation)
    {
        // Seven turns into five places: generation 0 holds turn 6, generation 4 holds turn 2, and
        // turns 0 and 1 have dropped out.
        EXPECT_EQ(Read(game::SaveFileStore::UnreadableNames[generation]), foreign(6 - generation))
            << generation;
    }
    EXPECT_FALSE(Platform.Files().Exists("crumbleworks.unreadable.5")) << "the oldest is dropped";
    EXPECT_EQ(LinesWith(*this, "The save file could not be read (it does not decrypt"), 7);

    // A refused record names its first bad field.
    ASSERT_TRUE(game::SaveFileStore::FromPlatform().Write(R"({"CoinsSystem":{"Coins":"12"}})"));
    // This file was written with the right pass phrase, so reading gets as far as the fields and
    // the reason names one.
    Restart();
    EXPECT_EQ(LinesWith(*this, R"(("CoinsSystem": "Coins" must be a whole number))"), 1);
}

// Folders where the backup and the first unreadable copy belong: each is
// named once, and saving goes on.
TEST_F(SaveSystemTest, AFolderInPlaceOfACompanionFileIsReportedOnce)
{
    std::filesystem::create_directory(Platform.DataFolder() / game::SaveFileStore::BackupName);
    std::filesystem::create_directory(Platform.DataFolder() / game::SaveFileStore::UnreadableName);
    ASSERT_TRUE(Platform.Files().WriteText(game::SaveFileStore::FileName, "damaged"));
    Restart();
    for (int i = 0; i < 3; ++i)
    {
        Coins->SetCoins(static_cast<std::uint64_t>(i + 1));
        Save->SaveGame();
        Save->FinishWrites();
    }
    // The folder occupies the first name, so the copy goes to the next one.
    EXPECT_EQ(Read("crumbleworks.unreadable.1"), "damaged");
    EXPECT_EQ(LinesWith(*this, "crumbleworks.bak in the data folder is not a file"), 1);
    EXPECT_EQ(LinesWith(*this, "crumbleworks.unreadable in the data folder is not a file"), 1);
    // The restart built a new save service, so its count covers the three saves of the loop.
    EXPECT_EQ(Save->SaveCount(), 3);
    Restart();
    EXPECT_EQ(Coins->Coins(), 3u);
}

// A saved game's leave time never moves back with the clock: walking the
// clock back and forth, offline time counts once.
TEST_F(SaveSystemTest, TheClockGoingBackAndForthPaysOfflineTimeOnce)
{
    using platform::TicksPerMinute;
    platform::ManualClock& clock = Platform.Clock();
    Save->SaveGame();
    Restart();
    std::int64_t owed = 0; // seconds of offline income the launches pay, capped per launch
    const auto launch = [&]
    {
        Restart();
        // Has to be read before the save below moves the leave time. With the clock set back it is
        // negative and counts as 0.
        const std::int64_t away = (clock.NowTicks() - Income->LeaveTime()) / platform::TicksPerSecond;
        owed += std::clamp<std::int64_t>(away, 0, game::AFKIncome::MaxOfflineSeconds);
        Income->StartRoutine(Income->CheckAFKIncome());
        Save->SaveGame();
    };
    for (int walk = 0; walk < 3; ++walk)
    {
        // Say the leave time is T. At T - 60 minutes nothing is owed and T is kept; at T + 1
        // minute 60 seconds are owed. Had the save moved it back to T - 60, the second launch
        // would owe 61 minutes, up to the cap.
        clock.AdvanceTicks(-60 * TicksPerMinute);
        launch();
        clock.AdvanceTicks(61 * TicksPerMinute); // a minute later than before the walk
        launch();
    }
    EXPECT_EQ(owed, 3 * 60) << "one minute a walk, not the whole cap each time";
}

// A data folder kept in memory is written at once, even while saves go to a
// thread of their own: a copy is quicker than waking one.
class SaveInMemoryTest : public SaveFixture
{
public:
    SaveInMemoryTest() : SaveFixture(platform::HeadlessPlatform::DataInMemory{}) {}
};

TEST_F(SaveInMemoryTest, SavesAreWrittenAtOnceAndARestartContinues)
{
    Coins->SetCoins(1234);
    Save->SaveGame();
    // Asks the folder directly, because Read() would wait for the writer and hide a late write.
    EXPECT_TRUE(Platform.Files().Exists(game::SaveFileStore::FileName)) << "no wait for a writer";
    // The files in memory belong to the platform, which Restart() keeps while it rebuilds the
    // engine.
    Restart();
    EXPECT_EQ(Coins->Coins(), 1234u);
}

} // namespace
