// The auto-player's finger: taps go through the headless platform's event
// source, the input and the event system, so what is on top at the button's
// centre gets them; buttons a player could not tap are refused.

#include "app/autoplay/AutoTapper.h"
#include "app/run/GamePlatform.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"
#include "platform/headless/HeadlessPlatform.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace app::test
{
namespace
{

using TapResult = AutoTapper::TapResult;

// A main scene on the headless platform with screen canvases, buttons that
// count their clicks, an event system and the tapper; no input of its own.
class Rig
{
public:
    struct Counted
    {
        engine::ui::Button* Button = nullptr;
        int Clicks = 0;
    };

    // A screen canvas; a higher `order` is drawn and tapped above.
    engine::GameObject& AddCanvas(const std::string& name, int order)
    {
        engine::GameObject& object = Main.CreateGameObject(name);
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Canvas>().SortOrder = order;
        return object;
    }
    // A 300 x 150 button at `position` (canvas units from the centre).
    Counted& AddButton(engine::GameObject& parent, const std::string& name, glm::vec2 position)
    {
        engine::GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta({300.0f, 150.0f});
        rect.SetAnchoredPosition(position);
        object.AddComponent<engine::ui::Image>();
        Counted& counted = m_Buttons.emplace_back();
        counted.Button = &object.AddComponent<engine::ui::Button>();
        return counted;
    }
    void Finish()
    {
        Main.CreateGameObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        Tapper = &Main.CreateGameObject("AutoPlayer").AddComponent<AutoTapper>();
        Engine.Scenes().FinishBuilding(Main);
        for (Counted& counted : m_Buttons)
        {
            counted.Button->OnClick.Subscribe([&counted] { ++counted.Clicks; });
        }
        Driver.Frames(1);
    }
    // Frames until the tap has been delivered (a handful at most).
    void Settle()
    {
        ASSERT_TRUE(Driver.RunUntil([&] { return !Tapper->Busy(); }, 0.2));
        Driver.Frames(1);
    }

    platform::HeadlessPlatform Platform;
    GamePlatform Services{Platform.Services(), true};
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene& Main = Engine.Scenes().CreateScene("Main");
    AutoTapper* Tapper = nullptr;

private:
    std::deque<Counted> m_Buttons;
};

TEST(AutoTapperTest, ATapReachesTheButtonThroughTheInputOnceAndOneAtATime)
{
    Rig rig;
    auto& Platform = rig.Platform;
    auto*& Tapper = rig.Tapper;
    engine::GameObject& canvas = rig.AddCanvas("HUD", 0);
    Rig::Counted& play = rig.AddButton(canvas, "Play", {0.0f, 0.0f});
    rig.Finish();
    ASSERT_NE(engine::Input::TryCurrent(), nullptr) << "the tapper gives a run without input one";

    EXPECT_EQ(Tapper->Tap(play.Button), TapResult::Tapped);
    EXPECT_EQ(play.Clicks, 0) << "a tap, not a call: the click comes with the lift";
    EXPECT_FALSE(Platform.Events().IsEmpty()) << "queued on the platform's event source";
    EXPECT_EQ(Tapper->Tap(play.Button), TapResult::Busy);
    rig.Settle();
    EXPECT_EQ(play.Clicks, 1);
    EXPECT_EQ(Tapper->Tap(play.Button), TapResult::Tapped) << "free again once the lift was seen";
    rig.Settle();
    EXPECT_EQ(play.Clicks, 2);

    Tapper->Hold();
    EXPECT_EQ(Tapper->Tap(play.Button), TapResult::Holding);
    EXPECT_EQ(Tapper->TapAt({540.0f, 960.0f}), TapResult::Holding);
}

// What a player could not tap is refused, and a tap at its place does not reach it.
TEST(AutoTapperTest, HiddenFadedOffScreenDisabledAndCoveredButtonsAreNotTapped)
{
    using Make = std::function<void(engine::ui::Button&, engine::GameObject & screenAbove)>;
    struct Case
    {
        const char* Name;
        TapResult Expected;
        Make Setup;
        bool Reachable = true; // a finger can be at its place
    };
    const Case cases[] = {
        {"inactive", TapResult::Hidden,
         [](engine::ui::Button& b, engine::GameObject&) { b.GetGameObject().SetActive(false); }},
        {"in a faded-out group", TapResult::Hidden,
         [](engine::ui::Button& b, engine::GameObject&)
         {
             auto& group = b.GetGameObject().AddComponent<engine::ui::UIGroup>();
             group.SetAlpha(0.0f);
             group.SetBlocksRaycasts(false);
         }},
        {"off screen", TapResult::Hidden,
         [](engine::ui::Button& b, engine::GameObject&) {
             b.GetGameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(
                 {-900.0f, 0.0f});
         },
         false},
        {"not interactable", TapResult::NotInteractable,
         [](engine::ui::Button& b, engine::GameObject&) { b.SetInteractable(false); }},
        {"under a screen above", TapResult::Covered,
         [](engine::ui::Button&, engine::GameObject& screenAbove) { screenAbove.SetActive(true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Rig rig;
        engine::GameObject& hud = rig.AddCanvas("HUD", 0);
        Rig::Counted& target = rig.AddButton(hud, "Target", {0.0f, 0.0f});
        engine::GameObject& screen = rig.AddCanvas("Screen", 10);
        Rig::Counted& cover = rig.AddButton(screen, "Cover", {0.0f, 0.0f});
        screen.SetActive(false);
        c.Setup(*target.Button, screen);
        rig.Finish();
        const std::optional<glm::vec2> centre = AutoTapper::ScreenCentre(*target.Button);

        EXPECT_EQ(rig.Tapper->Tap(target.Button), c.Expected);
        EXPECT_TRUE(rig.Platform.Events().IsEmpty()) << "nothing queued";
        ASSERT_TRUE(centre);
        if (!c.Reachable)
        {
            continue;
        }
        EXPECT_EQ(rig.Tapper->TapAt(*centre), TapResult::Tapped);
        rig.Settle();
        EXPECT_EQ(target.Clicks, 0) << "a tap at its place does not reach it";
        EXPECT_EQ(cover.Clicks, screen.ActiveSelf() ? 1 : 0) << "the screen on top gets it";
    }
}

// A part that keeps its tapper between frames sees a new one once the old is gone.
TEST(AutoTapperTest, ALinkFindsTheTapperAgainOnceItIsGone)
{
    Rig rig;
    rig.Finish();
    engine::GameObject& player = rig.Tapper->GetGameObject();
    const auto& part = player.AddComponent<engine::ui::UIGroup>();
    TapperLink link;
    EXPECT_EQ(link.Get(part), rig.Tapper);
    rig.Engine.Destroy(*rig.Tapper);
    rig.Driver.Frames(1);
    EXPECT_EQ(link.Get(part), nullptr);
    AutoTapper& fresh = player.AddComponent<AutoTapper>();
    EXPECT_EQ(link.Get(part), &fresh);
}

} // namespace
} // namespace app::test
