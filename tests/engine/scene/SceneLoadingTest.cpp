/*
 * Drives scene loads and unloads through a headless engine, frame by frame, with scenes coming
 * from builders registered in code or from JSON files written to a temporary folder. An operation
 * is only started by the call and finishes on a later frame, so most tests start one, check that
 * nothing has changed yet, advance the driver and then look at the scenes. The fixture gathers
 * what the engine reports into shared counters and an error list, through event subscriptions and
 * a log sink.
 */
#include "engine/scene/SceneLoading.h"
#include "../Scripted.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

// A component a scene file can name.
class Spinner : public engine::Component
{
public:
    float Speed = 1.0f;
    int Count = 0;
    std::string Label;
    // Points at a counter owned by the test, which must outlive the component; null means that the
    // destruction goes uncounted.
    int* Destroyed = nullptr;
    bool Awoken = false;

protected:
    void Awake() override { Awoken = true; }
    void OnDestroy() override
    {
        if (Destroyed != nullptr)
        {
            ++*Destroyed;
        }
    }
};

// Engine is declared before Driver and Loads because both refer to it: members are built in this
// order and destroyed in reverse.
struct SceneLoadingTest : ::testing::Test
{
    fs::path Folder;
    std::vector<std::string> Errors;
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::SceneLoading& Loads = Engine.SceneLoads();
    int LoadedCount = 0;
    int UnloadedCount = 0;
    std::string LastUnloaded;

    SceneLoadingTest()
    {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for fixtures within one process, so no test sees another's scene files.
        static int counter = 0;
        Folder = fs::temp_directory_path() /
                 ("cw-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(Folder / "scenes");
        Loads.Library().SetAssetsFolder(Folder);
        // Keeps error messages only, so a test can count exactly what a failed load reports. The
        // sink captures this, which is why the destructor has to take it out again.
        engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view message)
            {
                if (level == engine::LogLevel::Error)
                {
                    Errors.emplace_back(message);
                }
            });
        // The setup runs for each test, so the same type name is registered again every time. A
        // file that leaves out speed gets 1.0, the same value as the member's own default.
        engine::ComponentRegistry::Register<Spinner>("Spinner",
                                                     [](Spinner& s, const engine::ComponentFields& f)
                                                     {
                                                         s.Speed = f.Float("speed", 1.0f);
                                                         s.Count = f.Int("count");
                                                         s.Label = f.String("label");
                                                     });
        Loads.SceneLoaded.Subscribe([this](engine::Scene&, engine::LoadSceneMode) { ++LoadedCount; });
        Loads.SceneUnloaded.Subscribe(
            [this](const std::string& name)
            {
                ++UnloadedCount;
                LastUnloaded = name;
            });
    }

    ~SceneLoadingTest() override
    {
        // This body runs before the members are destroyed, so whatever the engine logs while it
        // goes down no longer reaches Errors through a dying fixture.
        engine::Log::SetSink({});
        // With an error code, remove_all reports a failed removal through it instead of throwing a
        // filesystem error out of a destructor, which would end the whole test run.
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }

    void WriteScene(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a load can start. Writing a name again replaces the old content, which the retry
        // and malformed-file tests rely on.
        std::ofstream(Folder / "scenes" / (name + ".json")) << text;
    }

    // Returns once the operation is done, whether it succeeded or failed, so callers check the
    // outcome themselves. Running out of time is recorded as a test failure but still returns the
    // unfinished operation.
    engine::AsyncOperation LoadAndWait(const std::string& name)
    {
        engine::AsyncOperation op = Loads.LoadSceneAsync(name);
        EXPECT_TRUE(Driver.RunUntil([&] { return op.IsDone(); }, 5.0)) << name;
        return op;
    }
};

TEST_F(SceneLoadingTest, BuilderSceneCompletesOnALaterFrameAndNotifiesOnce)
{
    Loads.Library().RegisterBuilder("Forest", [](engine::Scene& scene)
                                    { scene.CreateGameObject("Tree").AddComponent<Spinner>(); });
    bool completed = false;
    engine::Scene* notified = nullptr;
    Loads.SceneLoaded.Subscribe(
        [&](engine::Scene& scene, engine::LoadSceneMode mode)
        {
            notified = &scene;
            EXPECT_EQ(mode, engine::LoadSceneMode::Additive);
        });

    engine::AsyncOperation op = Loads.LoadSceneAsync("Forest", engine::LoadSceneMode::Additive);
    // Attaching the action after the call is early enough, because the operation cannot finish
    // before the next frame.
    op.OnCompleted([&] { completed = true; });
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(Engine.Scenes().IsLoaded("Forest"));
    EXPECT_EQ(LoadedCount, 0) << "never inside the call";

    Driver.Frames(1);
    ASSERT_TRUE(op.Succeeded());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op.Progress(), 1.0f);
    // Asserted rather than expected, because the pointer compared next is also dereferenced.
    ASSERT_TRUE(Engine.Scenes().IsLoaded("Forest"));
    ASSERT_EQ(notified, Engine.Scenes().Find("Forest"));
    EXPECT_TRUE(notified->FindRoot("Tree")->GetComponent<Spinner>()->Awoken)
        << "woken before the notification";

    // More frames would show a notification that was sent again.
    Driver.Frames(5);
    EXPECT_EQ(LoadedCount, 1);
}

TEST_F(SceneLoadingTest, FileSceneIsParsedInTheBackgroundAndBuiltWhole)
{
    // Truck sets every part of the transform and one component with fields, and its child is
    // inactive with a component that has no fields. Gate has nothing but a name, so everything
    // else about it is left to defaults.
    WriteScene("Desert", R"({
      "objects": [
        { "name": "Truck",
          "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
          "components": [ { "type": "Spinner", "fields": { "speed": 2.5, "label": "truck" } } ],
          "children": [ { "name": "Wheel", "active": false, "components": [ { "type": "Spinner" } ] } ] },
        { "name": "Gate" }
      ]
    })");
    engine::AsyncOperation op = Loads.LoadSceneAsync("Desert");
    EXPECT_FALSE(op.IsDone());
    Driver.Frames(1); // the headless driver makes the pickup exact: the first frame after
    ASSERT_TRUE(op.IsDone());
    ASSERT_TRUE(op.Succeeded()) << op.Error();
    EXPECT_EQ(LoadedCount, 1);

    engine::Scene* scene = Engine.Scenes().Find("Desert");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Roots().size(), 2u);
    engine::GameObject& truck = *scene->FindRoot("Truck");
    EXPECT_EQ(truck.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(truck.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    // The file gives rotation in degrees per axis. Turning (0, 0, 1) by 90 about y gives x = sin
    // 90 = 1 and z = cos 90 = 0; as the length stays 1, checking x alone is enough to pin the
    // direction.
    const glm::vec3 forward = truck.GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "90 degrees about y turns +z to +x";
    Spinner* spinner = truck.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->Speed, 2.5f);
    EXPECT_EQ(spinner->Label, "truck");
    EXPECT_TRUE(spinner->Awoken);

    engine::Transform* wheel = truck.GetTransform().Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(wheel->GetGameObject().GetComponent<Spinner>()->Awoken) << "inactive objects stay asleep";
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SceneLoadingTest, UnloadCompletesOnALaterFrameAndNotifies)
{
    int destroyed = 0;
    // The builder runs later, during the load, so the counter it captures by reference has to live
    // until the scene has been unloaded.
    Loads.Library().RegisterBuilder(
        "Forest", [&](engine::Scene& scene)
        { scene.CreateGameObject("Tree").AddComponent<Spinner>().Destroyed = &destroyed; });
    LoadAndWait("Forest");

    // The call only asks for the unload: the scene and its objects remain whole until the next
    // frame, so the caller can still use them after this line.
    engine::AsyncOperation op = Loads.UnloadSceneAsync("Forest");
    EXPECT_TRUE(Engine.Scenes().IsLoaded("Forest"));
    EXPECT_EQ(destroyed, 0);
    Driver.Frames(1);
    ASSERT_TRUE(op.Succeeded());
    EXPECT_FALSE(Engine.Scenes().IsLoaded("Forest"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(UnloadedCount, 1);
    EXPECT_EQ(LastUnloaded, "Forest");

    // Unloading what is not loaded fails cleanly.
    engine::AsyncOperation again = Loads.UnloadSceneAsync("Forest");
    // Failure is reported on a frame just as success is. The count stays at 1 because a failed
    // unload sends no notification.
    Driver.Frames(1);
    EXPECT_TRUE(again.Failed());
    EXPECT_EQ(UnloadedCount, 1);
}

TEST_F(SceneLoadingTest, SwapInOneFrameRunsInTheOrderStarted)
{
    Loads.Library().RegisterBuilder("Forest", [](engine::Scene& scene) { scene.CreateGameObject("Tree"); });
    WriteScene("Desert", R"({ "objects": [ { "name": "Dune" } ] })");
    LoadAndWait("Forest");

    std::vector<std::string> order;
    // Subscribed after Forest has loaded, so that its own notification does not get into the list.
    Loads.SceneUnloaded.Subscribe([&](const std::string& name) { order.push_back("unloaded " + name); });
    Loads.SceneLoaded.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode)
                                { order.push_back("loaded " + scene.Name()); });
    // The returned operation is dropped, and the unload still runs. Desert has to be read from a
    // file while the unload has nothing to read, yet the order of the two calls is what must show
    // in the events.
    Loads.UnloadSceneAsync("Forest");
    engine::AsyncOperation load = Loads.LoadSceneAsync("Desert");
    ASSERT_TRUE(Driver.RunUntil([&] { return load.IsDone(); }, 5.0));
    EXPECT_EQ(order, (std::vector<std::string>{"unloaded Forest", "loaded Desert"}));
}

TEST_F(SceneLoadingTest, MalformedFilesAreRejectedNamingTheEntry)
{
    struct Case
    {
        const char* Text;
        // A fragment that has to appear both in the operation's error and in the logged line.
        const char* Expected;
    };
    // Paths count from 0, so objects[1] is the second object, but "number 2" in the scale case
    // counts from 1 and means -1e39. A float ends near 3.4e38, so 1e39 is too large.
    // 18446744073709551615 is 2^64 - 1, a whole number that no int holds, while 1e10 is written as
    // a floating-point number and is refused for its kind, not its size.
    const Case cases[] = {
        {R"({ "objects": [ { "name": "a" }, { "name": "b", "children": [ { "name": "c", "components": [
             { "type": "Spinner" }, { "type": "Foo" } ] } ] } ] })",
         "scenes/Bad.json: objects[1].children[0].components[1]: unknown component type 'Foo'"},
        {R"({ "objects": [ { "name": "a", "transform": { "position": [1, 2] } } ] })",
         "objects[0].transform: field 'position' must be an array of 3 numbers"},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Spinner", "fields": { "speed": "fast" } } ] } ] })",
         "objects[0].components[0]: field 'speed' must be a number"},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Spinner", "fields": { "sped": 2 } } ] } ] })",
         "objects[0].components[0]: unknown field 'sped'"},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Spinner", "fields": { "speed": 1e39 } } ] } ] })",
         "objects[0].components[0]: field 'speed' is too large"},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Spinner", "fields": { "count": 18446744073709551615 } } ] } ] })",
         "objects[0].components[0]: field 'count' is too large"},
        {R"({ "objects": [ { "name": "a", "components": [ { "type": "Spinner", "fields": { "count": 1e10 } } ] } ] })",
         "objects[0].components[0]: field 'count' must be an integer"},
        {R"({ "objects": [ { "name": "a", "transform": { "scale": [1, -1e39, 1] } } ] })",
         "objects[0].transform: field 'scale' number 2 is too large"},
        {R"({ "objects": [ { "nmae": "a" } ] })", "objects[0]: unknown key 'nmae'"},
        {R"({ "objects": [ 7 ] })", "objects[0]: must be an object"},
        {R"({ "objects": [ { "name": "a" } )", "scenes/Bad.json: not valid JSON"},
        {R"([1, 2])", "the file must hold a JSON object"},
    };
    // Every case goes through the same scene name, so the loop also depends on a failed load
    // leaving that name free.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // Cleared on each pass so that a size of 1 below means one message for this load, neither
        // none nor several.
        Errors.clear();
        WriteScene("Bad", c.Text);
        engine::AsyncOperation op = LoadAndWait("Bad");
        EXPECT_TRUE(op.Failed());
        EXPECT_NE(op.Error().find(c.Expected), std::string::npos) << op.Error();
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_NE(Errors[0].find(c.Expected), std::string::npos) << Errors[0];
        EXPECT_EQ(Engine.Scenes().Find("Bad"), nullptr) << "nothing of a broken scene is left";
    }
    EXPECT_EQ(LoadedCount, 0);

    // A file that does not exist has no text to list, so it stands outside the table.
    engine::AsyncOperation missing = LoadAndWait("Nowhere");
    EXPECT_NE(missing.Error().find("scenes/Nowhere.json: no such scene file"), std::string::npos)
        << missing.Error();
}

// A failed load leaves nothing behind that would stop the same name later:
// once the install is mended, the scene loads.
TEST_F(SceneLoadingTest, AFailedLoadCanBeTriedAgain)
{
    WriteScene(
        "Desert",
        R"({ "objects": [ { "name": "Dune", "components": [ { "type": "Spinner", "fields": { "sped": 2 } } ] } ] })");
    EXPECT_TRUE(LoadAndWait("Desert").Failed());
    // The second try reads the file again and fails for the same reason. That adds a second
    // message to Errors, which is the one looked at below.
    EXPECT_TRUE(LoadAndWait("Desert").Failed()) << "the same error, not 'already loaded'";
    EXPECT_EQ(Errors.size(), 2u);
    EXPECT_NE(Errors[1].find("unknown field 'sped'"), std::string::npos) << Errors[1];
    WriteScene(
        "Desert",
        R"({ "objects": [ { "name": "Dune", "components": [ { "type": "Spinner", "fields": { "speed": 2 } } ] } ] })");
    EXPECT_TRUE(LoadAndWait("Desert").Succeeded());
    EXPECT_EQ(LoadedCount, 1);
}

TEST_F(SceneLoadingTest, NamesThatCouldLeaveTheScenesFolderAreRefused)
{
    // A valid scene right outside the scenes folder, which must stay out of reach.
    std::ofstream(Folder / "secret.json") << R"({ "objects": [] })";
    // Besides names that climb out or start at the root, this covers plain subfolders with either
    // kind of slash, the empty name, and "x..y", where the two dots lead nowhere but are refused
    // all the same.
    for (const char* name : {"../secret", "..", "a/b", "a\\b", "", "/etc/passwd", "x..y"})
    {
        SCOPED_TRACE(name);
        engine::AsyncOperation op = Loads.LoadSceneAsync(name);
        // Even a name that can be refused at once is reported on the next frame, so callers have
        // one way of learning the result.
        EXPECT_FALSE(op.IsDone());
        Driver.Frames(1);
        EXPECT_TRUE(op.Failed());
        // The wording tells a refused name from a file that was looked for and not found, whose
        // error says "no such scene file".
        EXPECT_NE(op.Error().find("scene name"), std::string::npos) << op.Error();
    }
    EXPECT_EQ(LoadedCount, 0);
}

TEST_F(SceneLoadingTest, InteractiveRunsPickUpTheWorkerWithoutWaitingForIt)
{
    // With waiting on, one frame is enough to pick up the worker's result, as the Desert test
    // above shows. With it off, a frame goes on without the result, so the number of frames needed
    // is unknown.
    Loads.SetWaitForBackgroundWork(false);
    WriteScene("Desert", R"({ "objects": [ { "name": "Dune" } ] })");
    engine::AsyncOperation op = Loads.LoadSceneAsync("Desert");
    EXPECT_FALSE(op.IsDone());
    // Frames go on while the worker reads, however slowly this machine runs
    // it; the guard only ends a worker that never finishes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!op.IsDone() && std::chrono::steady_clock::now() < giveUp)
    {
        Driver.Frames(1);
        // Asked again because the frame just run may have finished the load, and then progress
        // would rightly be 1. The short sleep gives the worker time between frames.
        if (!op.IsDone())
        {
            EXPECT_LT(op.Progress(), 1.0f);
            ::usleep(1000);
        }
    }
    ASSERT_TRUE(op.Succeeded()) << op.Error();
    EXPECT_EQ(LoadedCount, 1);
    EXPECT_NE(Engine.Scenes().Find("Desert")->FindRoot("Dune"), nullptr);
}

TEST_F(SceneLoadingTest, SingleModeReplacesTheLoadedScenesButKeepsSurvivors)
{
    auto& main = Engine.Scenes().CreateScene("Main");
    // Marked to outlive its scene, while Hud below is left unmarked and has to go with Main.
    main.CreateGameObject("Services").MarkSurvivesUnload();
    main.CreateGameObject("Hud");
    Engine.Scenes().FinishBuilding(main);
    Loads.Library().RegisterBuilder("Forest", [](engine::Scene& scene) { scene.CreateGameObject("Tree"); });

    engine::AsyncOperation op = Loads.LoadSceneAsync("Forest", engine::LoadSceneMode::Single);
    Driver.Frames(1);
    ASSERT_TRUE(op.Succeeded());
    EXPECT_FALSE(Engine.Scenes().IsLoaded("Main"));
    // Replacing a scene sends the same unload notification as asking for the unload.
    EXPECT_EQ(LastUnloaded, "Main");
    EXPECT_NE(Engine.Scenes().FindObject("Services"), nullptr);
    EXPECT_EQ(Engine.Scenes().FindObject("Hud"), nullptr);
    EXPECT_NE(Engine.Scenes().FindObject("Tree"), nullptr);

    // Loading a scene that is already there fails instead of making a second one.
    engine::AsyncOperation again = Loads.LoadSceneAsync("Forest");
    Driver.Frames(1);
    EXPECT_TRUE(again.Failed());
    EXPECT_NE(again.Error().find("already loaded"), std::string::npos);
}

TEST_F(SceneLoadingTest, SingleModeCopesWithAHandlerThatUnloadsAnotherScene)
{
    enginetest::Log calls;
    for (const char* name : {"Main", "Side"})
    {
        auto& scene = Engine.Scenes().CreateScene(name);
        // Both props write to one list under their scene's name, which gives entries such as
        // "Side.OnDestroy".
        scene.CreateGameObject("Prop").AddComponent<enginetest::Scripted>(&calls, name);
        Engine.Scenes().FinishBuilding(scene);
    }
    // Going with Main, its prop takes Side along before the loader gets to it.
    Engine.Scenes().Find("Main")->Roots().front()->GetComponent<enginetest::Scripted>()->WhenDestroyed =
        [](enginetest::Scripted&)
    {
        // Runs in the middle of Main's unloading. Find can be dereferenced here only because Side,
        // created after Main, has not been unloaded yet.
        engine::SceneManager& scenes = engine::Engine::Current().Scenes();
        scenes.Unload(*scenes.Find("Side"));
    };
    Loads.Library().RegisterBuilder("Forest", [](engine::Scene& scene) { scene.CreateGameObject("Tree"); });

    engine::AsyncOperation op = Loads.LoadSceneAsync("Forest", engine::LoadSceneMode::Single);
    Driver.Frames(1);
    ASSERT_TRUE(op.Succeeded()) << op.Error();
    EXPECT_EQ(Engine.Scenes().Find("Main"), nullptr);
    EXPECT_EQ(Engine.Scenes().Find("Side"), nullptr);
    // Exactly one means that Side was not unloaded a second time when the loader came to it.
    EXPECT_EQ(enginetest::Counts(calls)["Side.OnDestroy"], 1);
    EXPECT_NE(Engine.Scenes().FindObject("Tree"), nullptr);
}

} // namespace
