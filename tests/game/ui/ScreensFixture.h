/*
 * Builds a whole game scene for the screen tests: the flow services from the base fixture,
 * upgrades, audio and device services, then each screen with its widgets, wired together through
 * setters. The constructor does all the building, and tests may change saves, worlds or progress
 * before they start the game. From then on they act through Tap, Win and WinAndCollect and read
 * the results through the pointers kept here. The builders run in a fixed order, because later
 * screens take pointers to earlier ones. The positions in the constants serve both for placing
 * buttons and for tapping them.
 */
#pragma once
// The flow services (FlowFixture) with the economy, audio and the screens of
// the HUD on a 1080 x 1920 canvas on a 1080 x 1920 screen (a canvas unit is a
// pixel; the centre is the screen point (540, 960)): the coin counter, the
// world progress bar, the world map with one icon per world and its HUD
// button, the rate-us prompt and the win screen. Worlds: "A" (6 levels),
// "B" (3 levels, costs 100), "C" (2 levels, costs 1000). Not yet woken:
// tests adjust, then call Start() or StartAndPlay().

#include "../../UiTestHelpers.h"
#include "../economy/EconomyFixture.h"
#include "../flow/FlowFixture.h"

#include "engine/animation/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/device/AudioSystem.h"
#include "game/device/MappingController.h"
#include "game/device/Vibrator.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CollectX3Button.h"
#include "game/economy/UpgradeSystem.h"
#include "game/ui/ExitScreen.h"
#include "game/ui/MapPanel.h"
#include "game/ui/MapScreen.h"
#include "game/ui/RateUsScreen.h"
#include "game/ui/Settings.h"
#include "game/ui/WinScreen.h"
#include "game/ui/WorldMapIcon.h"
#include "game/ui/WorldProgress.h"
#include "platform/common/Ticks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace screens_test
{

class ScreensFixture : public flowtest::FlowFixture
{
protected:
    // Canvas positions counted from the centre. BuildWinScreen places the two buttons at these
    // points and the tests tap the same ones, so moving a button here moves its taps too.
    static constexpr glm::vec2 CollectAt{-200.0f, -300.0f};
    static constexpr glm::vec2 CollectX3At{200.0f, -300.0f};
    // As wide as the canvas, and also the distance the map stands to the left when closed.
    static constexpr float MapWidth = 1080.0f;
    // The screens' canvases draw in the game's order: the HUD's canvas (the
    // map, the settings; 0), the win popup, the rate-us prompt over it, the
    // offline popup, the exit dialog.
    static constexpr int WinSortOrder = 10;
    // Above the win popup's 10, so with both up the prompt is drawn over it and the back key
    // closes it first.
    static constexpr int RateUsSortOrder = 15;
    static constexpr int OfflineSortOrder = 17;
    static constexpr int ExitSortOrder = 20;

    // The order of the steps matters. The canvas must exist before the progress bar, map and
    // settings are put on it. The win screen comes after the coin counter, progress bar, map and
    // rate-us prompt because it is given pointers to all four.
    ScreensFixture()
    {
        // For each world its name, number of levels and cost. The same names are repeated for the
        // upgrade tables below and for the map icons, and have to stay in step.
        Build({{"A", 6, 0, {3}}, {"B", 3, 100, {3}}, {"C", 2, 1000, {3}}});
        Upgrades = &Main.CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>();
        Upgrades->SetData(
            game::UpgradeData({economy_test::Tables("A", 3, 10, 10), economy_test::Tables("B", 3, 10, 10),
                               economy_test::Tables("C", 3, 10, 10)}));
        Audio = &Main.CreateGameObject("AudioSystem").AddComponent<game::AudioSystem>();
        Audio->SetSoundsSource(Platform.Audio().CreateSource());
        auto music = Platform.Audio().CreateSource();
        // The source is set looping and playing before it is handed over; after the move, the
        // local variable must not be used.
        music->SetLoop(true);
        music->Play();
        Audio->SetMusicSource(std::move(music));
        Mapping = &Main.CreateGameObject("MappingController").AddComponent<game::MappingController>();
        Vibes = &Main.CreateGameObject("Vibrator").AddComponent<game::Vibrator>();
        Audio->SetStorage(game::AudioClipsStorage(
            Platform.Audio().LoadClip("click.wav"), Platform.Audio().LoadClip("win.wav"),
            Platform.Audio().LoadClip("lose.wav"), Platform.Audio().LoadClip("coin.wav"),
            Platform.Audio().LoadClip("unlock.wav")));

        Input.SetScreenSize({1080, 1920});
        engine::GameObject& canvas = Main.CreateGameObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::RectTransform>();
        Canvas = &canvas;
        Main.CreateGameObject("EventSystem").AddComponent<engine::ui::EventSystem>();

        CoinsHud = economy_test::BuildCoinsPanel(Main);
        BuildProgress();
        BuildMap();
        BuildRateUs();
        BuildWinScreen();
        BuildSettings();
        BuildExitScreen();
    }
    // This body runs before the base fixture's members are destroyed, so both sources go back
    // while the platform that created them still exists.
    ~ScreensFixture() override
    {
        if (game::AudioSystem* audio = Audio)
        {
            audio->SetSoundsSource(nullptr); // before the platform goes
            audio->SetMusicSource(nullptr);
        }
    }

    // The position counts from the parent's centre. Under a parent that is itself centred on the
    // canvas it equals the canvas position; under one placed elsewhere, the parent's own position
    // has to be subtracted first, as BuildSettings does.
    engine::ui::RectTransform& AddRect(engine::GameObject& parent, const std::string& name,
                                       glm::vec2 position, glm::vec2 size = {200.0f, 200.0f})
    {
        return ui_test::AddRect(parent, name, {0.5f, 0.5f}, position, size);
    }
    // A button with an image that catches taps.
    engine::ui::Button& AddButton(engine::GameObject& parent, const std::string& name, glm::vec2 position)
    {
        engine::GameObject& object = AddRect(parent, name, position).GetGameObject();
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<engine::ui::Button>();
    }
    static glm::vec2 ScreenOf(glm::vec2 canvasPosition) { return ui_test::ScreenOf(canvasPosition); }
    // A tap at a canvas position.
    void Tap(glm::vec2 canvasPosition) { ui_test::Tap(Input, Driver, ScreenOf(canvasPosition)); }
    // Counts over the whole log of plays since the test began, so a test after one particular
    // sound should compare with an earlier count. The clip must match the name it was loaded
    // under.
    int Plays(const char* clip)
    {
        const auto& plays = Platform.Audio().Plays();
        return static_cast<int>(std::count_if(
            plays.begin(), plays.end(), [clip](const platform::AudioPlay& p) { return p.ClipPath == clip; }));
    }

    // The offline income and its panel, with a save that pays `awaySeconds`
    // at 1 coin a second (Workers level 5 in "A") when the game starts.
    // Call before Start.
    void AddOfflineIncome(std::int64_t awaySeconds)
    {
        // Both pointers stay null in tests that don't call this. The panel needs the coin counter,
        // which the constructor has already built.
        Income = &Main.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>();
        OfflinePanel = economy_test::BuildAFKPanel(Main, *CoinsHud.Panel).Panel;
        OfflinePanel->GetGameObject().AddComponent<engine::ui::Canvas>().SortOrder = OfflineSortOrder;
        Income->SetUI(OfflinePanel);
        // The absence is expressed as a leave time in the past: 600 seconds away is the clock's
        // current ticks minus 600 times TicksPerSecond.
        const std::int64_t leaveTime = Platform.Clock().NowTicks() - awaySeconds * platform::TicksPerSecond;
        // Saved upgrade levels count from zero, so the 4 stored for Workers is level 5.
        WriteSave(R"({"UpgradeSystem":{"WorldUpgrades":[{"WorldName":"A","Speed":0,"Workers":4,)"
                  R"("Strength":0}]},"AFKIncome":{"LeaveTime":)" +
                  std::to_string(leaveTime) + "}}");
    }
    bool OfflineShown() const
    {
        // The null check lets tests without offline income ask too; they get false.
        return OfflinePanel != nullptr && OfflinePanel->GetGameObject().ActiveSelf();
    }

    // Gives the current world these levels (1-based).
    void SetLevels(std::int32_t workers, std::int32_t strength)
    {
        // Edits the saved form of the upgrades and loads it back, so no coins are spent and other
        // worlds keep their levels.
        auto record = Upgrades->Serialize();
        const std::string name = Worlds->CurrentData().Name;
        // Any earlier entry for this world is removed first, so the record never holds two for the
        // same name.
        record.WorldUpgrades.erase(std::remove_if(record.WorldUpgrades.begin(), record.WorldUpgrades.end(),
                                                  [&name](const auto& state)
                                                  { return state.WorldName == name; }),
                                   record.WorldUpgrades.end());
        // Levels are given from 1 and stored from 0, so SetLevels(5, 5) stores 4 and 4. The speed
        // level goes back to 0 whatever it was.
        record.WorldUpgrades.push_back({name, 0, workers - 1, strength - 1});
        Upgrades->Deserialize(record);
    }

    // Wins the current level and waits for the win screen (the win itself is immediate).
    void Win()
    {
        // Wins outright without playing the level; the single frame lets the screen react before a
        // test looks at it.
        Controller->WinLevel();
        Driver.Frames(1);
    }
    // Wins, collects plainly, and runs until the next level has started.
    void WinAndCollect()
    {
        // Noted before the win, so that a level starting at any point from here on is counted.
        const int started = LevelsStarted;
        Win();
        Tap(CollectAt);
        // A failed ASSERT in a helper returns only from the helper: the test is marked as failed
        // but goes on with its next line.
        ASSERT_TRUE(Driver.RunUntil([&] { return LevelsStarted > started; }, 10.0));
    }

    // Built on the base fixture's Engine, which exists by then because base members are
    // constructed before those of this class.
    engine::Input Input{Engine};
    // The pointers from here on refer to objects and components owned by the scene and are filled
    // in by the constructor and its builders. They do not keep anything alive: once a test
    // destroys an object, its pointer here must no longer be used.
    game::UpgradeSystem* Upgrades = nullptr;
    game::AFKIncome* Income = nullptr;
    game::AFKIncomeUI* OfflinePanel = nullptr;
    game::AudioSystem* Audio = nullptr;
    engine::GameObject* Canvas = nullptr;
    economy_test::CoinsPanelWidgets CoinsHud;

    // World progress.
    game::WorldProgress* Progress = nullptr;
    engine::ui::Image* NextWorldIcon = nullptr;
    engine::ui::Image* Fill = nullptr;
    engine::ui::Image* Highlight = nullptr;
    engine::ui::Text* LevelText = nullptr;
    engine::GameObject* InProgress = nullptr;
    engine::GameObject* Completed = nullptr;

    // Map.
    game::MapScreen* Map = nullptr;
    engine::ui::ScrollView* Scroll = nullptr;
    // In the order of the worlds, so an index here is also a world index: 0 for "A", 1 for "B", 2
    // for "C".
    std::vector<game::WorldMapIcon*> Icons;
    game::MapPanel* Panel = nullptr;
    // The button's two looks. The tests read which one is active to learn whether the button shows
    // the map as closed or opened.
    engine::GameObject* PanelClosed = nullptr;
    engine::GameObject* PanelOpened = nullptr;

    // Rate-us.
    game::RateUsScreen* RateUs = nullptr;
    engine::ui::Button* RateClose = nullptr;
    engine::ui::Button* RateNotVery = nullptr;
    engine::ui::Button* RateExcellent = nullptr;

    // Device services.
    game::MappingController* Mapping = nullptr;
    game::Vibrator* Vibes = nullptr;

    // Settings: the menu's area spans x 100..500, y 300..900 (canvas units);
    // the gear is inside it at the top.
    static constexpr glm::vec2 GearAt{300.0f, 800.0f};
    static constexpr glm::vec2 MusicAt{300.0f, 650.0f};
    static constexpr glm::vec2 SoundsAt{300.0f, 500.0f};
    static constexpr glm::vec2 VibroAt{300.0f, 350.0f};
    game::Settings* Menu = nullptr;
    engine::Animator* MenuAnimator = nullptr;
    engine::ui::Image* MusicBack = nullptr;
    engine::ui::Image* SoundBack = nullptr;
    engine::ui::Image* VibroBack = nullptr;

    // Exit dialog.
    static constexpr glm::vec2 ExitAt{-300.0f, -700.0f};
    static constexpr glm::vec2 CancelAt{0.0f, -700.0f};
    static constexpr glm::vec2 ClearAt{300.0f, -700.0f};
    game::ExitScreen* Exit = nullptr;
    engine::GameObject* ExitContent = nullptr;
    engine::GameObject* ClearPrompt = nullptr;

    // Win screen.
    game::WinScreen* Win_ = nullptr;
    // Covers the whole canvas. While it is a raycast target it catches taps meant for the game
    // below, which is why the tests check that this is switched off once the screen has closed.
    engine::ui::Image* Shade = nullptr;
    engine::GameObject* Content = nullptr;
    engine::ui::Text* Money = nullptr;
    game::CollectX3Button* X3 = nullptr;
    engine::GameObject* Confetti = nullptr;
    std::vector<engine::ParticleSystem*> ConfettiSystems;

private:
    void BuildProgress()
    {
        engine::GameObject& bar = AddRect(*Canvas, "WorldProgress", {0.0f, 800.0f}).GetGameObject();
        InProgress = &AddRect(bar, "InProgress", {}).GetGameObject();
        Fill = &AddRect(*InProgress, "Fill", {}).GetGameObject().AddComponent<engine::ui::Image>();
        Fill->SetType(engine::ui::ImageType::Filled);
        // Starts empty, so any progress a test sees was put there by the running game.
        Fill->SetFillAmount(0.0f);
        Highlight = &AddRect(*InProgress, "Highlight", {}).GetGameObject().AddComponent<engine::ui::Image>();
        // Present but invisible at the start.
        Highlight->SetAlpha(0.0f);
        NextWorldIcon =
            &AddRect(*InProgress, "NextWorld", {}).GetGameObject().AddComponent<engine::ui::Image>();
        Completed = &AddRect(bar, "Completed", {}).GetGameObject();
        Progress = &bar.AddComponent<game::WorldProgress>();
        Progress->SetNextWorld(NextWorldIcon);
        Progress->SetFill(Fill);
        Progress->SetHighlight(Highlight);
        Progress->SetInProgress(InProgress);
        Progress->SetCompleted(Completed);
        LevelText = &AddRect(*InProgress, "Level", {}).GetGameObject().AddComponent<engine::ui::Text>();
        Progress->SetLevelText(LevelText);
        // The bar only shows things. With these images left as targets they would catch taps in
        // the upper part of the canvas.
        for (auto* image : {Fill, Highlight, NextWorldIcon})
        {
            image->SetRaycastTarget(false);
        }
    }

    void BuildMap()
    {
        // One controller serves the padlocks of all three icons. The unlock state takes its name
        // from WorldMapIcon, so that both sides agree, and its length of 1.5 s lies just under the
        // 1.51 s for which the map test expects to see the padlock.
        auto padlock = std::make_shared<engine::AnimatorController>();
        padlock->AddState("Locked", 1.0f, true);
        padlock->AddState(game::WorldMapIcon::UnlockState, 1.5f, false);

        // Placed in its closed position, a full width to the left of the centre and so outside the
        // canvas.
        engine::ui::RectTransform& rect = AddRect(*Canvas, "Map", {-MapWidth, 0.0f}, {MapWidth, 1920.0f});
        engine::GameObject& map = rect.GetGameObject();
        Scroll = &map.AddComponent<engine::ui::ScrollView>();
        // Larger than the view by 1080 units across and DefaultScrollRange up and down; that
        // surplus is the distance the map can scroll.
        engine::ui::RectTransform& content =
            AddRect(map, "Content", {}, {2.0f * MapWidth, 1920.0f + game::MapScreen::DefaultScrollRange});
        Scroll->Content = &content;
        // Must list the worlds under the names, and in the order, given to Build in the
        // constructor.
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
        {
            // Icons stand 1000 units apart, at y = 0, 1000 and 2000. The scroll test relies on the
            // 1000 of "B".
            engine::GameObject& object =
                AddRect(content.GetGameObject(), std::string("Icon") + names[i], {0.0f, 1000.0f * i})
                    .GetGameObject();
            auto& icon = object.AddComponent<game::WorldMapIcon>();
            icon.SetWorldName(names[i]);
            icon.SetWorldIcon(&object.AddComponent<engine::ui::Image>());
            icon.SetSprites(Named("Open"), Named("Closed"));
            // The names of the icon's children, from here down to the mark, matter: the map tests
            // look several of them up by path.
            auto& lock = AddRect(object, "Lock", {}).GetGameObject().AddComponent<engine::Animator>();
            lock.SetController(padlock);
            icon.SetLock(&lock);
            engine::GameObject& hint = AddRect(object, "Hint", {}).GetGameObject();
            icon.SetHint(&hint);
            icon.SetHintText(&AddRect(hint, "Label", {}).GetGameObject().AddComponent<engine::ui::Text>());
            icon.SetOpenCost(&AddRect(object, "Cost", {}).GetGameObject().AddComponent<engine::ui::Text>());
            icon.SetOpenDollarIcon(
                &AddRect(object, "Dollar", {}).GetGameObject().AddComponent<engine::ui::Image>());
            icon.SetIncome(&AddRect(object, "Income", {}).GetGameObject().AddComponent<engine::ui::Text>());
            engine::ui::Button& unlock = AddButton(object, "Unlock", {});
            icon.SetUnlock(&unlock);
            // The picture swapped between the two looks is the unlock button's own image, added by
            // AddButton.
            icon.SetUnlockLooks(unlock.GetComponent<engine::ui::Image>(), Named("CanUnlock"),
                                Named("CantUnlock"));
            icon.SetChangeWorldButton(&AddButton(object, "Travel", {}));
            icon.SetCurrentWorldMark(&AddRect(object, "Mark", {}).GetGameObject());
            Icons.push_back(&icon);
        }
        Map = &map.AddComponent<game::MapScreen>();
        Map->SetWorlds(Icons);
        Map->SetScroll(Scroll);
        // Switched off last, once it is fully wired. An inactive map object is what the tests take
        // as a closed map.
        map.SetActive(false);

        engine::ui::Button& button = AddButton(*Canvas, "MapPanel", {-400.0f, 700.0f});
        engine::GameObject& panel = button.GetGameObject();
        PanelClosed = &AddRect(panel, "Closed", {}).GetGameObject();
        PanelOpened = &AddRect(panel, "Opened", {}).GetGameObject();
        Panel = &panel.AddComponent<game::MapPanel>();
        Panel->SetLooks(PanelClosed, PanelOpened);
        // The panel opens and closes the map, so it is built after it.
        Panel->SetMapScreen(Map);
    }

    void BuildRateUs()
    {
        engine::GameObject& prompt = Main.CreateGameObject("RateUs");
        prompt.AddComponent<engine::ui::Canvas>().SortOrder = RateUsSortOrder;
        prompt.AddComponent<engine::ui::RectTransform>();
        RateUs = &prompt.AddComponent<game::RateUsScreen>();
        // Made without AddButton and so without an image to catch taps; a test presses them
        // through OnClick. The close button sits on the prompt's own object, the other two on
        // children.
        RateClose = &prompt.AddComponent<engine::ui::Button>();
        RateNotVery = &prompt.CreateChild("NotVery").AddComponent<engine::ui::Button>();
        RateExcellent = &prompt.CreateChild("Excellent").AddComponent<engine::ui::Button>();
        RateUs->SetButtons(RateClose, RateNotVery, RateExcellent);
    }

    void BuildWinScreen()
    {
        engine::GameObject& screen = Main.CreateGameObject("WinScreen");
        screen.AddComponent<engine::ui::Canvas>().SortOrder = WinSortOrder;
        screen.AddComponent<engine::ui::RectTransform>();
        engine::GameObject& shade = AddRect(screen, "Shade", {}, {1080.0f, 1920.0f}).GetGameObject();
        Shade = &shade.AddComponent<engine::ui::Image>();
        // As large as the canvas and centred on it, so CollectAt and CollectX3At mean the same
        // point here as when tapped.
        Content = &AddRect(screen, "Content", {}, {1080.0f, 1920.0f}).GetGameObject();
        Money = &AddRect(*Content, "Money", {}).GetGameObject().AddComponent<engine::ui::Text>();
        engine::ui::Button& close = AddButton(*Content, "Collect", CollectAt);
        engine::ui::Button& triple = AddButton(*Content, "CollectX3", CollectX3At);
        // Sits on the same object as the button it extends, while the reward text is a child of
        // that object.
        X3 = &triple.GetGameObject().AddComponent<game::CollectX3Button>();
        X3->SetRewardText(
            &AddRect(triple.GetGameObject(), "Reward", {}).GetGameObject().AddComponent<engine::ui::Text>());
        // The effect's systems sit on children of the confetti object, as in the game.
        Confetti = &screen.CreateChild("Confetti");
        for (const char* colour : {"Pink", "Blue"})
        {
            auto& system = Confetti->CreateChild(colour).AddComponent<engine::ParticleSystem>();
            // Each system lasts one second and emits a single burst of 10 at its start, with no
            // steady stream, so the effect ends by itself.
            system.Duration = 1.0f;
            system.RateOverTime = 0.0f;
            system.Bursts.push_back({0.0f, 10});
            ConfettiSystems.push_back(&system);
        }
        // Off at the start, so finding it active later means that it was set off during the test.
        Confetti->SetActive(false);

        Win_ = &screen.AddComponent<game::WinScreen>();
        Win_->SetShade(Shade);
        Win_->SetContent(Content);
        Win_->SetClose(&close);
        Win_->SetMoney(Money);
        Win_->SetCollectX3(X3);
        Win_->SetCoinPanel(CoinsHud.Panel);
        Win_->SetConfetti(Confetti);
        // These last four come from earlier builders; calling this one before them would pass null
        // pointers.
        Win_->SetWorldProgress(Progress);
        Win_->SetMapScreen(Map);
        Win_->SetMapPanel(Panel);
        Win_->SetRateUs(RateUs);
    }

    void BuildSettings()
    {
        auto controller = std::make_shared<engine::AnimatorController>();
        // The parameter takes its name from Settings, so the menu can set it. The single state has
        // no transitions, so setting the flag moves nothing.
        controller->AddParameter(game::Settings::ShowParameter, engine::AnimatorParameterType::Bool);
        controller->AddState("Hidden", 1.0f, true);
        engine::ui::RectTransform& area = AddRect(*Canvas, "Settings", {300.0f, 600.0f}, {400.0f, 600.0f});
        engine::GameObject& menu = area.GetGameObject();
        MenuAnimator = &menu.AddComponent<engine::Animator>();
        MenuAnimator->SetController(controller);
        // Buttons are placed relative to the menu's centre at (300, 600), so that is subtracted
        // from the canvas position: the gear at (300, 800) goes to (0, 200) inside the menu.
        engine::ui::Button& gear = AddButton(menu, "Gear", GearAt - glm::vec2(300.0f, 600.0f));
        engine::ui::Button& music = AddButton(menu, "Music", MusicAt - glm::vec2(300.0f, 600.0f));
        engine::ui::Button& sounds = AddButton(menu, "Sounds", SoundsAt - glm::vec2(300.0f, 600.0f));
        engine::ui::Button& vibro = AddButton(menu, "Vibro", VibroAt - glm::vec2(300.0f, 600.0f));
        for (engine::ui::Button* button : {&gear, &music, &sounds, &vibro})
        {
            // AddButton makes squares of 200 units, which would overlap at centres 150 apart. At a
            // height of 100 the gear covers y 750 to 850 and the music button 600 to 700, leaving
            // 50 between them.
            button->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({300.0f, 100.0f});
        }
        // Each switch's background is the image AddButton put on it; its sprite, "On" or "Off",
        // shows the state.
        MusicBack = music.GetComponent<engine::ui::Image>();
        SoundBack = sounds.GetComponent<engine::ui::Image>();
        VibroBack = vibro.GetComponent<engine::ui::Image>();
        Menu = &menu.AddComponent<game::Settings>();
        Menu->SetAnimator(MenuAnimator);
        Menu->SetButtons(&gear, &music, &sounds, &vibro);
        Menu->SetSettingsRect(&area);
        Menu->SetBacks(MusicBack, SoundBack, VibroBack);
        Menu->SetSprites(Named("On"), Named("Off"));
    }

    void BuildExitScreen()
    {
        engine::GameObject& screen = Main.CreateGameObject("ExitScreen");
        screen.AddComponent<engine::ui::Canvas>().SortOrder = ExitSortOrder;
        screen.AddComponent<engine::ui::RectTransform>();
        // Canvas-sized and centred, so the dialog's buttons can be placed at the very positions
        // the tests tap.
        ExitContent = &AddRect(screen, "Content", {}, {1080.0f, 1920.0f}).GetGameObject();
        engine::ui::Button& exit = AddButton(*ExitContent, "Exit", ExitAt);
        engine::ui::Button& cancel = AddButton(*ExitContent, "Cancel", CancelAt);
        engine::ui::Button& clear = AddButton(*ExitContent, "Clear", ClearAt);
        ClearPrompt = &AddRect(*ExitContent, "ClearPrompt", {0.0f, 300.0f}).GetGameObject();
        // Only the content is hidden. The ExitScreen component goes on the parent object, which
        // stays active, so it can still answer the back key while the dialog is closed.
        ExitContent->SetActive(false);
        Exit = &screen.AddComponent<game::ExitScreen>();
        Exit->SetContent(ExitContent);
        Exit->SetButtons(&exit, &cancel, &clear);
        Exit->SetClearPrompt(ClearPrompt);
    }

    // A sprite with nothing but a name, which is enough here because the tests compare looks by
    // sprite name.
    static engine::Sprite Named(const char* name)
    {
        engine::Sprite sprite;
        sprite.Name = name;
        return sprite;
    }
};

} // namespace screens_test
