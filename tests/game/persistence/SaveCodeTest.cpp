// Save codes pasted by the player: each bad code is refused with its own
// reason and changes nothing (the save file, its backup, the game's state);
// a good one becomes the save, the progress it replaces becomes the backup,
// and the game holds the code's progress.

#include "game/persistence/SaveCode.h"

#include "SaveFixture.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SavePassphrase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace savetest
{
namespace
{

// A whole save unlike a fresh game's: the second world open, coins, upgrades.
game::SaveFile RichRecord()
{
    return game::ParseSaveFile(
               R"({"Time":639336436338263230,"LevelsSystem":{"WorldsState":[)"
               R"({"WorldName":"Village","CurrentLevelPiecesCount":0,"CurrentLevelIndex":2,"PrevCycle":1},)"
               R"({"WorldName":"Ünterwald","CurrentLevelPiecesCount":7,"CurrentLevelIndex":1,"PrevCycle":0}],)"
               R"("TotalLevelsPassed":9},"CoinsSystem":{"Coins":123456789},"UpgradeSystem":{"WorldUpgrades":[)"
               R"({"WorldName":"Village","Speed":3,"Workers":2,"Strength":1}]},)"
               R"("AFKIncome":{"LeaveTime":639336436338263230},"WorldsController":{"OpenWorldsCount":1},)"
               R"("RateUs":{"Status":0}})")
        .value();
}

class SaveCodeTest : public SaveFixture
{
protected:
    std::string Encode(std::string_view json, std::string_view passphrase = game::SavePassphrase())
    {
        return game::SaveFileCodec(&Platform.Crypto(), passphrase).Encode(json).value();
    }

    // The progress the player has before pasting: a saved game of its own.
    void PlaySome()
    {
        Coins->SetCoins(500);
        Save->SaveGame();
        Coins->SetCoins(650); // earned since the last save
    }
};

TEST_F(SaveCodeTest, EachBadCodeNamesItsReasonAndChangesNothing)
{
    PlaySome();
    const std::string good = Encode(game::SaveFileJson(RichRecord()));
    std::string withoutIncome = game::SaveFileJson(RichRecord());
    const std::size_t at = withoutIncome.find(",\"AFKIncome\"");
    withoutIncome.erase(at, withoutIncome.find(",\"WorldsController\"") - at);
    ASSERT_EQ(withoutIncome.find("AFKIncome"), std::string::npos);

    struct Case
    {
        const char* Name;
        std::string Code;
        const char* Reason; // the start of the message
    };
    const std::vector<Case> cases = {
        {"empty field", "", "Paste a save code first."},
        {"only white space", " \n\t ", "Paste a save code first."},
        {"not Base64", "Hello, this is my save!", "This is not a save code"},
        {"a short word", "mysave", "This is not a save code: it is far too short."},
        {"the readable export", game::SaveFileJson(RichRecord(), 2), "This is not a save code"},
        {"misplaced padding", "ab=c" + good.substr(4), "This is not a save code"},
        {"truncated to a whole quad", good.substr(0, good.size() - 8), "This save code is cut short"},
        {"truncated mid quad", good.substr(0, good.size() / 2 + 1), "This save code is cut short"},
        {"another pass phrase", Encode(game::SaveFileJson(RichRecord()), "AnotherBuild0000"),
         "This save code does not open"},
        {"Base64 of garbage", Platform.Crypto().Base64Encode(std::string(48, 'x')),
         "This save code does not open"},
        {"a record set entry missing", Encode(withoutIncome), "This save code holds no whole save"},
        {"not JSON inside", Encode("{\"Time\": 5, oops"), "This save code holds no whole save"},
        {"an empty record inside", Encode(""), "This save code holds no whole save"},
    };
    const std::string file = Read(game::SaveFileStore::FileName);
    const std::string backup = Read(game::SaveFileStore::BackupName);
    const std::string state = StateRecord();
    const int saves = Save->SaveCount();
    for (const Case& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(game::CheckSaveCode(c.Code, reason).has_value()) << c.Name;
        EXPECT_EQ(reason.rfind(c.Reason, 0), 0u) << c.Name << ": " << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << c.Name << ": one line";
    }
    EXPECT_EQ(Read(game::SaveFileStore::FileName), file);
    EXPECT_EQ(Read(game::SaveFileStore::BackupName), backup);
    EXPECT_EQ(StateRecord(), state);
    EXPECT_EQ(Save->SaveCount(), saves);

    // The missing record is named, so the player knows what is wrong with it.
    std::string reason;
    game::CheckSaveCode(Encode(withoutIncome), reason);
    EXPECT_NE(reason.find("AFKIncome"), std::string::npos) << reason;
}

TEST_F(SaveCodeTest, AGoodCodeBecomesTheSaveAndTheProgressItReplacesTheBackup)
{
    PlaySome();
    const std::string replaced = StateRecord(); // 650 coins, not only the 500 saved
    // Pasting brings line breaks and spaces along; they do not matter.
    std::string code = Encode(game::SaveFileJson(RichRecord()));
    code.insert(code.size() / 2, "\r\n  ");
    code += "\n";

    std::string reason;
    const std::optional<game::SaveFile> record = game::CheckSaveCode(code, reason);
    ASSERT_TRUE(record.has_value()) << reason;
    ASSERT_TRUE(game::ImportSaveCode(*record, reason)) << reason;

    EXPECT_EQ(Coins->Coins(), 123456789u);
    EXPECT_EQ(Worlds->LastOpenWorldIndex(), 1);
    EXPECT_EQ(Worlds->CurrentData().Name, "Ünterwald") << "the code's world is played";
    EXPECT_EQ(RateUs->Serialize().Status, 0);
    game::SaveFile expected = RichRecord();
    expected.Time = 0;
    EXPECT_EQ(StateRecord(), game::SaveFileJson(expected));

    Save->FinishWrites();
    const game::SaveFileStore store = game::SaveFileStore::FromPlatform();
    const std::optional<game::SaveFile> onDisk = store.ReadRecord(game::SaveFileStore::FileName);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->Coins->Coins, 123456789u);
    const std::optional<game::SaveFile> backup = store.ReadRecord(game::SaveFileStore::BackupName);
    ASSERT_TRUE(backup.has_value());
    game::SaveFile old = *backup;
    old.Time = 0;
    EXPECT_EQ(game::SaveFileJson(old), replaced) << "the backup is the progress as it was at the import";

    // A relaunch continues from the code.
    Restart();
    EXPECT_EQ(Coins->Coins(), 123456789u);
    EXPECT_EQ(Save->Loaded(), game::SaveSystem::LoadResult::Continued);
}

TEST_F(SaveCodeTest, TheCodeOfTheGameNowIsItsSaveFileText)
{
    PlaySome();
    const std::optional<std::string> code = game::CurrentSaveCode();
    ASSERT_TRUE(code.has_value());
    const std::string file = Read(game::SaveFileStore::FileName);
    const int saves = Save->SaveCount();
    std::string reason;
    const std::optional<game::SaveFile> record = game::CheckSaveCode(*code, reason);
    ASSERT_TRUE(record.has_value()) << reason;
    EXPECT_EQ(record->Coins->Coins, 650u) << "the progress now, not as last saved";
    EXPECT_EQ(Read(game::SaveFileStore::FileName), file) << "making a code writes nothing";
    EXPECT_EQ(Save->SaveCount(), saves);
    // It is the save file's own format: the store reads it as a save file.
    ASSERT_TRUE(Platform.Files().WriteText("copy", *code));
    EXPECT_TRUE(game::SaveFileStore::FromPlatform().ReadRecord("copy").has_value());
}

} // namespace
} // namespace savetest
