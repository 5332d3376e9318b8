#pragma once
// The game's real main scene for a test: built from the real assets folder,
// from a save record or a fresh game, and the lookups and taps the scene
// tests play it with.
//
// - BuildRealGameScene: the content loaded and the scene built on any
//   platform (the window tests bring SDL's).
// - HeadlessGameScene: the headless platform (a temp data folder), the engine
//   on a manual clock and the scene; a plain object, for a test that builds
//   one scene per case.
// - GameSceneFixture: the same as a test fixture.
// - TappingGameSceneFixture: with an input of the test's own, through which
//   the test taps and presses the back key as a player does. Without it an
//   auto-player taps through an input it makes itself.

#include "../../UiTestHelpers.h"
#include "app/autoplay/PlayStats.h"
#include "app/run/GamePlatform.h"
#include "app/scene/GameContent.h"
#include "app/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/SaveFileStore.h"
#include "platform/InputEvent.h"
#include "platform/common/Ticks.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace app::test
{

// The main scene built from the real assets folder on `engine`; null (and
// the test fails) where the content does not load.
inline engine::Scene* BuildRealGameScene(engine::Engine& engine, const GameSceneOptions& options = {})
{
    std::ostringstream errors;
    const std::optional<game::Content> content = LoadGameContent(CW_ASSETS_DIR, errors);
    if (!content)
    {
        ADD_FAILURE() << errors.str();
        return nullptr;
    }
    return &BuildGameScene(engine, *content, options);
}

// The object at `path` under the root object `root` of `scene` ("HudTop",
// "Column/MapPanel"); null (and the test fails) where there is none.
inline engine::GameObject* FindObject(const engine::Scene& scene, std::string_view root,
                                      std::string_view path)
{
    engine::GameObject* top = scene.FindRoot(root);
    engine::Transform* found = top != nullptr ? top->GetTransform().Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << root << "/" << path;
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

// The middle of a UI object's rectangle, in screen pixels.
inline glm::vec2 CentreOf(const engine::GameObject& object)
{
    const auto corners = object.GetComponent<engine::ui::RectTransform>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

class HeadlessGameScene
{
public:
    // Writes the save `record` (empty: a fresh game), then builds and wakes
    // the main scene with `options`.
    void Build(const std::string& record = {}, const GameSceneOptions& options = {})
    {
        if (!record.empty())
        {
            ASSERT_TRUE(game::SaveFileStore::FromPlatform().Write(record));
        }
        Main = BuildRealGameScene(Engine, options);
        ASSERT_NE(Main, nullptr);
        Stats = Main->FindRoot("AutoPlayer")->GetComponent<PlayStats>();
        ASSERT_NE(Stats, nullptr);
    }

    // The object at `path` under the root object `root` (the root itself,
    // and the test fails, where there is none).
    engine::GameObject& Object(const char* root, const char* path)
    {
        engine::GameObject* found = FindObject(*Main, root, path);
        return found != nullptr ? *found : *Main->FindRoot(root);
    }

    // The first component of type T in the scene, inactive objects too.
    template <typename T>
    T* Find() const
    {
        std::vector<T*> found;
        for (const auto& root : Main->Roots())
        {
            root->GetComponentsInChildren(found, true);
        }
        return found.empty() ? nullptr : found.front();
    }

    // A component of the auto-player's object.
    template <typename T>
    T* AutoPlayer() const
    {
        return Main->FindRoot("AutoPlayer")->GetComponent<T>();
    }

    // A save of a game left `seconds` ago with Workers level 5 in the first
    // world: the offline income is 1 coin a second away.
    std::string AwayRecord(std::int64_t seconds)
    {
        const std::int64_t leaveTime = Platform.Clock().NowTicks() - seconds * platform::TicksPerSecond;
        return R"({"UpgradeSystem": {"WorldUpgrades": [{"WorldName": "Village", "Speed": 0, "Workers": 4,)"
               R"( "Strength": 0}]}, "AFKIncome": {"LeaveTime": )" +
               std::to_string(leaveTime) + "}}";
    }

    // Every error line the game and the engine logged.
    std::string LoggedErrors()
    {
        std::string lines;
        for (const platform::LogLine& line : Platform.Log().Lines())
        {
            if (line.Level == platform::LogLevel::Error)
            {
                lines += line.Text + "\n";
            }
        }
        return lines;
    }

    // How many times the clip at `clip` ("sounds/click.wav") was played.
    int Plays(const char* clip)
    {
        const auto& plays = Platform.Audio().Plays();
        return static_cast<int>(std::count_if(
            plays.begin(), plays.end(), [clip](const platform::AudioPlay& p) { return p.ClipPath == clip; }));
    }

    platform::HeadlessPlatform Platform;
    GamePlatform Services{Platform.Services(), true};
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene* Main = nullptr;
    PlayStats* Stats = nullptr;
};

class GameSceneFixture : public testing::Test, public HeadlessGameScene
{
};

class TappingGameSceneFixture : public GameSceneFixture
{
protected:
    // A player's tap in the middle of the object's rectangle: the finger
    // down, two frames, the finger up, two frames.
    void Tap(engine::GameObject& object) { ui_test::Tap(Input, Driver, CentreOf(object), 2); }

    // One press of the back key, and two frames.
    void Back()
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::BackKeyDown});
        Driver.Frames(2);
    }

    engine::Input Input{Engine};
};

} // namespace app::test
