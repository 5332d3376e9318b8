// The game in a real SDL window (SDL's dummy video driver, no GL context),
// played with scripted SDL mouse events as a player's clicks would arrive:
// the events go through the desktop backend's event source into the input
// layer and the UI, exactly as in the window game.

#include "../scene/GameSceneFixture.h"
#include "app/run/FrameEventDelivery.h"
#include "app/run/GamePlatform.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/device/AudioSystem.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveFileStore.h"
#include "game/ui/UpgradeButton.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace app::test
{
namespace
{

// Sets up the platform, the game's services, the engine and the input in the order they depend on
// each other. The members are optionals because the platform's options must be filled in first, in
// the constructor's body. Tests drive it through Frame, mostly by way of RunUntil and Click.
class WindowPlayTest : public testing::Test
{
protected:
    WindowPlayTest()
    {
        // SDL picks its drivers from these variables when it starts video and audio, so they must
        // be set before the platform is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::SdlPlatformOptions options;
        options.DataDir = Data.Path().string();
        options.AssetsFolder = CW_ASSETS_DIR;
        options.Window.CreateGlContext = false;
        Sdl.emplace(options);
        Services.emplace(Sdl->Services());
        Engine.emplace();
        Engine->SceneLoads().SetWaitForBackgroundWork(true);
        Input.emplace(*Engine);
        Delivery.emplace(*Engine, *Input);
    }
    ~WindowPlayTest() override
    {
        // Reverse of the construction order: the delivery was given the input and the engine, and
        // the input was given the engine, so each goes before what it was built on.
        Delivery.reset();
        Input.reset();
        Engine.reset();
        Services.reset();
        Sdl.reset();
    }

    // One frame as the window run makes it: the platform's events, then the engine.
    void Frame()
    {
        platform::FrameEvents events;
        Sdl->Events().PollEvents(events);
        // The screen size is set before the events are delivered, so a click is handled against
        // the window's present size.
        const platform::PixelSize drawable = Sdl->Window().DrawableSize();
        Input->SetScreenSize({drawable.Width, drawable.Height});
        Delivery->Deliver(events);
        Engine->Frame(1.0 / 60.0);
    }
    // Tests the condition before each frame and once more after the last, so a condition met by
    // the final frame still counts. 600 frames of 1/60 s allow 10 s. With a condition that is
    // always false it simply steps the given number of frames.
    template <class Condition>
    bool RunUntil(Condition condition, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (condition())
            {
                return true;
            }
            Frame();
        }
        return condition();
    }

    // Fills the event's button part, so `type` must be a mouse button press or release. The
    // position is cut to whole pixels. SDL_PushEvent returns 1 only when the event was queued; 0
    // means an event filter dropped it.
    static void PushMouse(Uint32 type, glm::vec2 at)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // A click as the mouse makes it: down on one frame, up on the next.
    void Click(glm::vec2 at)
    {
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Frame();
    }

    // Declared first and so destroyed last: the platform is given this folder's path and must be
    // gone before the folder is.
    platform::TempFolder Data;
    std::optional<platform::SdlPlatform> Sdl;
    std::optional<GamePlatform> Services;
    std::optional<engine::Engine> Engine;
    std::optional<engine::Input> Input;
    std::optional<FrameEventDelivery> Delivery;
};

// The game is not silent: the shipped sounds decode with the desktop mixer
// and the music loop starts with the main scene.
TEST_F(WindowPlayTest, TheShippedSoundsLoadAndTheMusicPlays)
{
    ASSERT_TRUE(Sdl->Audio().IsOpen());
    engine::Scene* main = BuildRealGameScene(*Engine);
    ASSERT_NE(main, nullptr);
    const engine::GameObject* audioObject = main->FindRoot("AudioSystem");
    ASSERT_NE(audioObject, nullptr);
    const game::AudioSystem* audio = audioObject->GetComponent<game::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->MusicSource(), nullptr);
    // No frame has been stepped yet, so the music must already be playing once the scene is built.
    EXPECT_TRUE(audio->MusicSource()->IsPlaying());
    for (const char* sound : {"click", "coin", "win", "lose", "unlock", "music"})
    {
        EXPECT_TRUE(Sdl->Audio().LoadClip(std::string("sounds/") + sound + ".wav").IsValid()) << sound;
    }
}

TEST_F(WindowPlayTest, ClickingAnUpgradeButtonBuysItForItsPrice)
{
    // The starting balance comes from the save, so it has to be written before the scene is built.
    // The balance check after the click counts down from this 1000.
    ASSERT_TRUE(game::SaveFileStore::FromPlatform().Write(R"({"CoinsSystem":{"Coins":1000}})"));
    engine::Scene* main = BuildRealGameScene(*Engine);
    ASSERT_NE(main, nullptr);
    int started = 0;
    // Subscribed before any frame is stepped, so that the first level's start is not missed.
    game::GameController::Instance()->LevelStarted.Subscribe([&started] { ++started; });
    ASSERT_TRUE(RunUntil([&] { return started > 0; }, 600)) << "the first level did not start";
    // Steps 40 frames, about 0.67 s. The button's centre is measured only afterwards, since a
    // position taken during the slide could make the click miss.
    RunUntil([] { return false; }, 40); // the buttons slide back into place

    game::UpgradeSystem* upgrades = game::UpgradeSystem::Instance();
    game::CoinsSystem* coins = game::CoinsSystem::Instance();
    // Read before the click, because the purchase raises the level and the price may change with
    // it.
    const std::uint64_t price = upgrades->SpeedPrice();
    ASSERT_LE(price, coins->Coins());
    const engine::GameObject* button = FindObject(*main, "HUD", "Column/SpeedUpgrade");
    ASSERT_NE(button, nullptr);
    const glm::vec2 at = CentreOf(*button);
    EXPECT_GT(at.y, 480.0f) << "the upgrade buttons sit in the lower half of the window";

    Click(at);
    EXPECT_EQ(coins->Coins(), 1000u - price) << "the balance fell by the price";
    // Levels count from 1 and the save holds no upgrades, so a single purchase gives 2.
    EXPECT_EQ(upgrades->SpeedLevel(), 2);
    EXPECT_EQ(
        button->GetTransform().Find("Level")->GetGameObject().GetComponent<engine::ui::Text>()->GetText(),
        "lv.2");
}

// The levels passed and the coins are set directly on the game's systems; the map and the purchase
// are reached by clicks alone.
TEST_F(WindowPlayTest, TheSecondWorldIsBoughtAndReachedThroughTheMapWithClicks)
{
    engine::Scene* main = BuildRealGameScene(*Engine);
    ASSERT_NE(main, nullptr);
    int started = 0;
    game::GameController::Instance()->LevelStarted.Subscribe([&started] { ++started; });
    ASSERT_TRUE(RunUntil([&] { return started > 0; }, 600));

    // A player who has passed the first world's ten levels and saved up.
    game::WorldsController* worlds = game::WorldsController::Instance();
    const game::WorldData* next = worlds->NextData();
    ASSERT_NE(next, nullptr);
    const std::string first = worlds->CurrentData().Name;
    game::LevelsSystem::SaveData record;
    // The world's entry and the total below get the same count, so the record agrees with itself.
    record.WorldsState.push_back({first, 0, 0, worlds->CurrentData().LevelsCount});
    record.TotalLevelsPassed = worlds->CurrentData().LevelsCount;
    game::LevelsSystem::Instance()->Deserialize(record);
    game::CoinsSystem* coins = game::CoinsSystem::Instance();
    // The extra 1000 is what must remain after the purchase, whatever the world costs, so no other
    // coins may come in before that check.
    coins->SetCoins(next->OpenCost + 1000);
    ASSERT_TRUE(worlds->CanUnlockNextWorld());

    const engine::GameObject* mapButton = FindObject(*main, "HudTop", "Column/MapPanel");
    ASSERT_NE(mapButton, nullptr);
    Click(CentreOf(*mapButton));
    RunUntil([] { return false; }, 30); // the map slides in
    // The object on the track carries the world's name, so the path is built from the data instead
    // of being fixed here.
    const engine::GameObject* unlock =
        FindObject(*main, "MapScreen", "Map/Viewport/Content/Track/" + next->Name + "/Unlock");
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(unlock->ActiveInHierarchy());
    Click(CentreOf(*unlock));
    // World indices start at 0, so 1 is the second world.
    EXPECT_EQ(worlds->LastOpenWorldIndex(), 1) << "the unlock button took the click";
    EXPECT_EQ(coins->Coins(), 1000u) << "paid the price";
    ASSERT_TRUE(RunUntil([&] { return worlds->CurrentData().Name == next->Name; }, 600));
    // `started` still includes the first world's level, so only a further start takes it past 1.
    ASSERT_TRUE(RunUntil([&] { return started > 1; }, 600)) << "the new world's first level starts";
    EXPECT_NE(Engine->Scenes().Find(next->Name), nullptr);
}

} // namespace
} // namespace app::test
