// The save code played through the real main scene, by taps and the back
// key through the input layer: export, clear progress, import, and the
// progress is back; a bad code is refused on the panel; nothing is written
// while the panel is only open, and the code reaches neither the log nor
// analytics.

#include "GameSceneFixture.h"

#include "engine/ui/Text.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/persistence/SaveCode.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/SaveCodePanel.h"

#include <optional>
#include <string>

namespace app::test
{
namespace
{

// Level 3 of the first world, 1000 coins, a speed upgrade.
constexpr const char* StartRecord =
    R"({"Time":639336436338263230,"LevelsSystem":{"WorldsState":[{"WorldName":"Village",)"
    R"("CurrentLevelPiecesCount":0,"CurrentLevelIndex":2,"PrevCycle":0}],"TotalLevelsPassed":2},)"
    R"("CoinsSystem":{"Coins":1000},"UpgradeSystem":{"WorldUpgrades":[{"WorldName":"Village","Speed":1,)"
    R"("Workers":0,"Strength":0}]},"AFKIncome":{"LeaveTime":639336436338263230},)"
    R"("WorldsController":{"OpenWorldsCount":0},"RateUs":{"Status":-1}})";

class SaveCodeLayoutTest : public TappingGameSceneFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Build(StartRecord));
        ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 10.0));
        Panel = Main->FindRoot("SaveCodePanel")->GetComponent<game::SaveCodePanel>();
        ASSERT_NE(Panel, nullptr);
    }

    using TappingGameSceneFixture::Tap;
    void Tap(const char* path) { Tap(Object("SaveCodePanel", path)); }

    // The settings menu, then its "Save code" row.
    void OpenPanel()
    {
        Tap(Object("HudTop", "Column/Settings/Gear"));
        Driver.Advance(0.5); // the menu rolls down
        Tap(Object("HudTop", "Column/Settings/Menu/SaveCode"));
        ASSERT_TRUE(Panel->Shown());
    }

    std::string Message()
    {
        return Object("SaveCodePanel", "Content/Panel/Message").GetComponent<engine::ui::Text>()->GetText();
    }

    // No log line and no analytics parameter holds any part of `code`.
    void ExpectNowhere(const std::string& code)
    {
        const std::string part = code.substr(code.size() / 2, 24);
        for (const platform::LogLine& line : Platform.Log().Lines())
        {
            EXPECT_EQ(line.Text.find(part), std::string::npos) << line.Text;
        }
        for (const auto& event : Platform.Analytics().Events())
        {
            for (const platform::AnalyticsParameter& parameter : event.Parameters)
            {
                const std::string* text = std::get_if<std::string>(&parameter.Value);
                EXPECT_TRUE(text == nullptr || text->find(part) == std::string::npos) << event.Name;
            }
        }
    }

    game::SaveCodePanel* Panel = nullptr;
};

TEST_F(SaveCodeLayoutTest, ExportClearImportAndTheProgressIsBack)
{
    game::SaveSystem* save = game::SaveSystem::Instance();
    const int savesBefore = save->SaveCount();
    const int speed = game::UpgradeSystem::Instance()->SpeedLevel();
    const std::string fileBefore = Platform.Files().ReadText(game::SaveFileStore::FileName).value();

    OpenPanel();
    // A platform that keeps its clipboard closed: no "Copied" that is not true.
    Platform.Clipboard().SetRefuses(true);
    Tap("Content/Panel/Copy");
    EXPECT_NE(Object("SaveCodePanel", "Content/Panel/Copied").GetComponent<engine::ui::Text>()->GetText(),
              "Copied");
    Platform.Clipboard().SetRefuses(false);
    Tap("Content/Panel/Copy");
    ASSERT_TRUE(Platform.Clipboard().Held().has_value()) << "Copy puts the code on the clipboard";
    const std::string code = *Platform.Clipboard().Held();
    EXPECT_EQ(Object("SaveCodePanel", "Content/Panel/Copied").GetComponent<engine::ui::Text>()->GetText(),
              "Copied");
    EXPECT_TRUE(Object("SaveCodePanel", "Content/Panel/Copied").ActiveSelf());
    std::string reason;
    const std::optional<game::SaveFile> exported = game::CheckSaveCode(code, reason);
    ASSERT_TRUE(exported.has_value()) << reason;
    EXPECT_GE(exported->Coins->Coins, 1000u);
    EXPECT_EQ(exported->Levels->WorldsState.at(0).CurrentLevelIndex, 2);
    Driver.Advance(game::SaveCodePanel::CopiedSeconds + 0.1);
    EXPECT_FALSE(Object("SaveCodePanel", "Content/Panel/Copied").ActiveSelf()) << "the confirmation goes";

    Back();
    EXPECT_FALSE(Panel->Shown()) << "the back key closes the panel";
    EXPECT_EQ(save->SaveCount(), savesBefore) << "an open panel and a copy write nothing";
    EXPECT_EQ(Platform.Files().ReadText(game::SaveFileStore::FileName).value(), fileBefore);

    // Clear progress in the exit dialog (asked twice).
    Back();
    Tap(Object("ExitScreen", "Content/Panel/ClearProgress"));
    Tap(Object("ExitScreen", "Content/Panel/ClearProgress"));
    ASSERT_EQ(game::CoinsSystem::Instance()->Coins(), 0u);
    ASSERT_EQ(game::LevelsSystem::Instance()->CurrentLevelIndex(), 0);
    ASSERT_NE(game::UpgradeSystem::Instance()->SpeedLevel(), speed);

    // A code that is not one is refused on the panel, and nothing changes.
    OpenPanel();
    Platform.Clipboard().Put("my save, I think");
    Tap("Content/Panel/Paste");
    Tap("Content/Panel/Import");
    EXPECT_EQ(Message().rfind("This is not a save code", 0), 0u) << Message();
    EXPECT_FALSE(Panel->Asking());
    EXPECT_EQ(game::CoinsSystem::Instance()->Coins(), 0u);

    // The code copied before: asked first; the back key takes the question back.
    Platform.Clipboard().Put(code);
    Tap("Content/Panel/Paste");
    Tap("Content/Panel/Import");
    EXPECT_TRUE(Message().empty()) << Message();
    ASSERT_TRUE(Panel->Asking());
    Back();
    EXPECT_FALSE(Panel->Asking());
    EXPECT_TRUE(Panel->Shown());
    EXPECT_EQ(game::CoinsSystem::Instance()->Coins(), 0u) << "nothing is imported without the yes";
    const std::string cleared = save->Serialize();

    Tap("Content/Panel/Import");
    Tap("Content/Panel/Confirm/Box/Yes");
    EXPECT_FALSE(Panel->Shown()) << "the panel closes on the import";
    EXPECT_GE(game::CoinsSystem::Instance()->Coins(), exported->Coins->Coins);
    EXPECT_EQ(game::LevelsSystem::Instance()->CurrentLevelIndex(), 2);
    EXPECT_EQ(game::UpgradeSystem::Instance()->SpeedLevel(), speed);

    // The save is the code's; the backup is the cleared game it replaced.
    save->FinishWrites();
    const game::SaveFileStore store = game::SaveFileStore::FromPlatform();
    const std::optional<game::SaveFile> onDisk = store.ReadRecord(game::SaveFileStore::FileName);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->Coins->Coins, exported->Coins->Coins);
    const std::optional<game::SaveFile> backup = store.ReadRecord(game::SaveFileStore::BackupName);
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(backup->Coins->Coins, 0u);
    EXPECT_EQ(game::ParseSaveFile(cleared)->Levels->TotalLevelsPassed, backup->Levels->TotalLevelsPassed);

    // The game plays on from the code: its level is built and its crew at work.
    const int started = Stats->LevelsStarted();
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() > started; }, 10.0))
        << "the imported level starts";
    ExpectNowhere(code);
}

} // namespace
} // namespace app::test
