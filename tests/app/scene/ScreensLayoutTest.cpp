// The game's real main scene played through the input layer, as a player
// taps: every press of a button gives one click, whatever screen it opens,
// collected coins chime as they land, and the music loops from the start.

#include "GameSceneFixture.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/device/AudioSystem.h"
#include "game/economy/CoinsSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/CoinsPanel.h"

#include <algorithm>
#include <vector>

namespace app::test
{
namespace
{

class ScreensLayoutTest : public TappingGameSceneFixture
{
};

TEST_F(ScreensLayoutTest, TheMusicLoopsFromTheStartAndEveryInterfaceSoundIsThere)
{
    Build();
    const auto& plays = Platform.Audio().Plays();
    const auto music =
        std::find_if(plays.begin(), plays.end(),
                     [](const platform::AudioPlay& p) { return p.ClipPath == "sounds/music.wav"; });
    ASSERT_NE(music, plays.end()) << "the music starts by itself";
    EXPECT_TRUE(music->Loop);
    EXPECT_FALSE(music->OneShot);

    game::AudioSystem* audio = game::AudioSystem::Instance();
    ASSERT_NE(audio, nullptr);
    audio->PlayButtonClick();
    audio->PlayWin();
    audio->PlayCoin();
    audio->PlayUnlock();
    for (const char* clip : {"sounds/click.wav", "sounds/win.wav", "sounds/coin.wav", "sounds/unlock.wav"})
    {
        EXPECT_EQ(Plays(clip), 1) << clip;
    }
}

// Every text of the HUD and the screens fits its box with the game's font:
// it takes as many lines as it has line breaks, no more (a longer word or a
// wider face would wrap it over its neighbours).
TEST_F(ScreensLayoutTest, EveryTextFitsOnItsLines)
{
    Build();
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 10.0));
    std::vector<engine::ui::Text*> texts;
    for (const auto& root : Main->Roots())
    {
        root->GetComponentsInChildren(texts, true);
    }
    ASSERT_GT(texts.size(), 40u);
    for (const engine::ui::Text* text : texts)
    {
        if (text->GetText().empty())
        {
            continue;
        }
        const auto breaks = std::count(text->GetText().begin(), text->GetText().end(), '\n');
        EXPECT_EQ(text->Layout().LineCount, breaks + 1)
            << text->GetGameObject().GetTransform().Parent()->GetGameObject().Name() << "/"
            << text->GetGameObject().Name() << ": \"" << text->GetText() << "\"";
    }
}

// At start-up the splash covers the world while it loads, then fades out
// over a second, a little each frame, rather than vanishing at once.
// The plus label ("+N" of every credit) rests clear of the world progress
// bar and its "Level n/L", which it used to cover.
TEST_F(ScreensLayoutTest, ThePlusLabelRestsClearOfTheLevelBar)
{
    Build();
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 10.0));
    const auto box = [](engine::GameObject& object)
    {
        const auto corners = object.GetComponent<engine::ui::RectTransform>()->ScreenCorners();
        return std::pair{glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2])};
    };
    const auto [labelMin, labelMax] = box(Object("HudTop", "Column/CoinsPanel/AddedMoney"));
    const auto [barMin, barMax] = box(Object("HudTop", "Column/WorldProgress"));
    const bool apart =
        labelMax.x <= barMin.x || barMax.x <= labelMin.x || labelMax.y <= barMin.y || barMax.y <= labelMin.y;
    EXPECT_TRUE(apart) << "label y " << labelMin.y << ".." << labelMax.y << ", bar y " << barMin.y << ".."
                       << barMax.y;
}

TEST_F(ScreensLayoutTest, TheSplashFadesOutOnceTheWorldHasLoaded)
{
    Build();
    const game::SceneLoader* loader = game::SceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    const engine::ui::UIGroup* splash = Main->FindRoot("Splash")->GetComponent<engine::ui::UIGroup>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->Alpha(), 1.0f) << "opaque from the first frame";

    float last = 1.0f;
    int fadingFrames = 0;
    ASSERT_TRUE(Driver.RunUntil(
        [&]
        {
            const float alpha = splash->Alpha();
            EXPECT_LE(alpha, last) << "the fade only goes one way";
            EXPECT_LT(last - alpha, 0.1f) << "no frame takes a big step";
            if (alpha < 1.0f && alpha > 0.0f)
            {
                ++fadingFrames;
            }
            last = alpha;
            return !loader->SplashShown();
        },
        5.0));
    EXPECT_FLOAT_EQ(last, 0.0f);
    EXPECT_GE(fadingFrames, 50) << "about a second of fading at 60 frames a second";
}

// The map button, the map, the gear and a switch each answer a press with
// exactly one click, and the screens they open add none of their own.
TEST_F(ScreensLayoutTest, EveryPressOfAHudButtonClicksOnce)
{
    Build();
    ASSERT_TRUE(Driver.RunUntil([&] { return Stats->LevelsStarted() == 1; }, 10.0));
    Driver.Advance(1.0);
    const int before = Plays("sounds/click.wav");

    engine::GameObject& mapButton = Object("HudTop", "Column/MapPanel");
    Tap(mapButton);
    Driver.Advance(0.5);
    EXPECT_EQ(Plays("sounds/click.wav"), before + 1) << "map opened";
    Tap(mapButton);
    Driver.Advance(0.5);
    EXPECT_EQ(Plays("sounds/click.wav"), before + 2) << "map closed";

    Tap(Object("HudTop", "Column/Settings/Gear"));
    Driver.Advance(0.5);
    EXPECT_EQ(Plays("sounds/click.wav"), before + 3) << "menu opened";
    Tap(Object("HudTop", "Column/Settings/Menu/Sounds"));
    EXPECT_EQ(Plays("sounds/click.wav"), before + 4) << "sounds switched off";
    EXPECT_FALSE(game::AudioSystem::Instance()->SoundsActive());
    const auto* state =
        Object("HudTop", "Column/Settings/Menu/Sounds/State").GetComponent<engine::ui::Text>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetText(), "Off") << "the switch says what it is";
    Tap(Object("HudTop", "Column/Settings/Menu/Sounds"));
    EXPECT_EQ(Plays("sounds/click.wav"), before + 5) << "sounds switched on";
    EXPECT_EQ(state->GetText(), "On");

    game::CoinsSystem::Instance()->SetCoins(1000);
    Driver.Frames(1);
    Tap(Object("HUD", "Column/SpeedUpgrade"));
    EXPECT_EQ(Plays("sounds/click.wav"), before + 6) << "upgrade bought";
    EXPECT_LT(game::CoinsSystem::Instance()->Coins(), 1000u);
}

// Offline income collected with the panel's button: one click for the tap,
// one coin sound as the coins land in the counter.
TEST_F(ScreensLayoutTest, CollectingOfflineIncomeClicksOnceAndChimesAsTheCoinsLand)
{
    Build(AwayRecord(600));
    engine::GameObject* panel = Main->FindRoot("AFKIncomePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Driver.RunUntil([&] { return panel->ActiveSelf(); }, 5.0));
    Driver.Advance(1.0); // the splash has gone
    const int clicks = Plays("sounds/click.wav");
    const int coins = Plays("sounds/coin.wav");

    Tap(Object("AFKIncomePanel", "Window/Collect"));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Plays("sounds/click.wav"), clicks + 1);
    EXPECT_EQ(Plays("sounds/coin.wav"), coins) << "not before the coins land";
    Driver.Advance(game::CoinsPanel::LabelHoldSeconds + game::CoinsPanel::LabelLeaveSeconds);
    EXPECT_EQ(Plays("sounds/coin.wav"), coins + 1);
    EXPECT_EQ(Plays("sounds/click.wav"), clicks + 1);
}

} // namespace
} // namespace app::test
