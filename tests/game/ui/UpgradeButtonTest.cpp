/*
 * Builds a speed upgrade button part by part on the HUD canvas and checks how it reacts to the
 * coin balance, to taps and to the start and end of a level. The constructor wires the parts, then
 * each test calls Start, which sets the balance, finishes the scene and runs one frame. From there
 * the tests change the balance, press the button or call it directly, and step time until a tween
 * is under way or over. The final test puts the crew counter on the same canvas.
 */
#include "HudFixture.h"

#include "engine/object/Transform.h"
#include "game/ui/DemontajnikCountUI.h"
#include "game/ui/UpgradeButton.h"

namespace
{

using game::UpgradeButton;

class UpgradeButtonTest : public hud_test::HudFixture
{
protected:
    // The height must not be zero: the hidden place is HiddenFactor times this height, so from
    // zero the slide could not be seen.
    static constexpr glm::vec2 Resting{0.0f, 300.0f};

    UpgradeButtonTest()
    {
        engine::ui::RectTransform& rect = AddRect(*Canvas, "SpeedButton", Resting);
        engine::GameObject& object = rect.GetGameObject();
        object.AddComponent<engine::ui::Image>(); // catches the taps
        Back = &AddRect(object, "Back", {}).GetGameObject().AddComponent<engine::ui::Image>();
        // Leaves the image on the button's own object as the one that receives touches.
        Back->SetRaycastTarget(false);
        Price = &AddRect(object, "Price", {}).GetGameObject().AddComponent<engine::ui::Text>();
        Level = &AddRect(object, "Level", {}).GetGameObject().AddComponent<engine::ui::Text>();
        Marker = &AddRect(object, "CanUpgrade", {}).GetGameObject();
        PriceCoin = &AddRect(object, "Coin", {}).GetGameObject();
        Fx = &object.CreateChild("UpgradeFX").AddComponent<engine::ParticleSystem>();
        // With no continuous rate, the single burst added next is the system's source of
        // particles.
        Fx->RateOverTime = 0.0f;
        Fx->Bursts.push_back({});
        Button = &object.AddComponent<UpgradeButton>();
        Button->SetType(UpgradeButton::Type::Speed);
        Button->SetPrice(Price);
        Button->SetLevel(Level);
        Button->SetPriceIcon(PriceCoin);
        Button->SetCanUpgradeMarker(Marker);
        Button->SetBack(Back);
        Button->SetBacks(CanBack, CantBack);
        Button->SetPriceMaterials(engine::FontMaterial::Outline(), engine::FontMaterial::Shadow());
        Button->SetUpgradeFX(Fx);
        // The authored look is the affordable one.
        Back->SetSprite(CanBack);
        Price->SetMaterial(engine::FontMaterial::Outline());
    }

    // The balance is set before the scene is finished, so the button's first look already depends
    // on it.
    void Start(std::uint64_t coins)
    {
        Coins->SetCoins(coins);
        FinishScene();
        Driver.Frames(1);
    }
    float Scale() const { return Button->GetGameObject().GetTransform().LocalScale().x; }
    glm::vec2 At() const { return Button->GetComponent<engine::ui::RectTransform>()->AnchoredPosition(); }
    // All three signs must agree. A look that switched halfway satisfies neither this nor
    // Unaffordable, which is why the tests ask for one of the two instead of negating the other.
    bool Affordable() const
    {
        return Marker->ActiveSelf() && Back->GetSprite().Name == CanBack.Name &&
               Price->Material().Name == "Outline";
    }
    bool Unaffordable() const
    {
        return !Marker->ActiveSelf() && Back->GetSprite().Name == CantBack.Name &&
               Price->Material().Name == "Shadow";
    }

    // These initialisers run before the constructor body, which already hands both sprites to
    // SetBacks. The differing names are what the look checks compare.
    engine::Sprite CanBack = Named("Can");
    engine::Sprite CantBack = Named("Cant");
    UpgradeButton* Button = nullptr;
    engine::ui::Image* Back = nullptr;
    engine::ui::Text* Price = nullptr;
    engine::ui::Text* Level = nullptr;
    engine::GameObject* Marker = nullptr;
    engine::GameObject* PriceCoin = nullptr;
    engine::ParticleSystem* Fx = nullptr;

private:
    static engine::Sprite Named(const char* name)
    {
        engine::Sprite sprite;
        sprite.Name = name;
        return sprite;
    }
};

// The price is 10, so 9 falls one short, 10 pays exactly and 11 leaves one over. Ending on 0 makes
// the look change back, which covers both directions in one run.
TEST_F(UpgradeButtonTest, ABalanceEqualToThePriceIsAffordable)
{
    const struct
    {
        std::uint64_t Coins;
        bool Can;
    } cases[] = {{9, false}, {10, true}, {11, true}, {0, false}};
    // Begins at the first case's balance, so the first pass sets the same 9 coins again and checks
    // the look the button started with.
    Start(cases[0].Coins);
    for (const auto& c : cases)
    {
        Coins->SetCoins(c.Coins);
        Driver.Advance(0.2); // the look's scale tween
        EXPECT_EQ(Button->LastCanUpgrade(), c.Can) << c.Coins;
        EXPECT_EQ(c.Can ? Affordable() : Unaffordable(), true) << c.Coins;
        EXPECT_NEAR(Scale(), c.Can ? 1.0f : UpgradeButton::CantUpgradeScale, 1e-4f) << c.Coins;
        EXPECT_EQ(Price->GetText(), "10");
        EXPECT_EQ(Level->GetText(), "lv.1");
    }
}

TEST_F(UpgradeButtonTest, TheLookSwitchesOnlyWhenAffordabilityChanges)
{
    Start(100);
    EXPECT_TRUE(Affordable());
    // The blank sprite is a probe: reapplying the look at 50 coins would replace it with "Can".
    // Going from 100 to 50 stays above the price of 10, while 5 falls below it.
    Back->SetSprite(engine::Sprite{}); // a look nobody asked for
    Coins->SetCoins(50);               // still affordable: only the texts refresh
    EXPECT_EQ(Back->GetSprite().Name, "");
    Coins->SetCoins(5);
    EXPECT_TRUE(Unaffordable());
}

// The texts are written again only when what they say changes, but a text
// set in place of the old one is written at the next refresh.
TEST_F(UpgradeButtonTest, ANewLevelTextIsWrittenAtTheNextRefresh)
{
    Start(100);
    auto& other =
        AddRect(Button->GetGameObject(), "OtherLevel", {}).GetGameObject().AddComponent<engine::ui::Text>();
    Button->SetLevel(&other);
    // Level 1 and price 10 are unchanged, so a refresh that compared those values alone would
    // leave the new text empty.
    Coins->SetCoins(50); // the same level and price
    EXPECT_EQ(other.GetText(), "lv.1");
    EXPECT_EQ(Price->GetText(), "10");
}

// Follows the balance through both purchases: 100 - 10 = 90, then 90 - 20 = 70, which reaches the
// maximum level.
TEST_F(UpgradeButtonTest, TapBuysPlaysTheEffectAndClicksOncePerPress)
{
    Start(100);
    const glm::vec2 screen = ScreenOf(Resting);
    Down(screen);
    EXPECT_NEAR(Scale(), game::ScalableButton::PressedScale, 1e-6f);
    Driver.Frames(5); // held: still one click
    EXPECT_EQ(Clicks(), 1);
    Up(screen);
    EXPECT_EQ(Coins->Coins(), 90u) << "paid the price";
    EXPECT_EQ(Level->GetText(), "lv.2");
    EXPECT_EQ(Price->GetText(), "20");
    EXPECT_TRUE(PriceCoin->ActiveSelf());
    EXPECT_TRUE(Fx->IsPlaying());
    EXPECT_NEAR(Scale(), 1.0f, 1e-6f);
    Tap(screen); // a second press clicks again
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(Coins->Coins(), 70u);
    EXPECT_EQ(Level->GetText(), "lv.MAX");
    EXPECT_EQ(Price->GetText(), "MAX");
    EXPECT_FALSE(PriceCoin->ActiveSelf()) << "no coin beside MAX";
    // 70 coins remain, so this look comes from the level being at its maximum and not from a lack
    // of money.
    EXPECT_TRUE(Unaffordable()) << "the maximum has the cannot-upgrade look";
}

TEST_F(UpgradeButtonTest, AnUnaffordableTapSpendsNothingAndShakesSideways)
{
    Start(5);
    // Lets the scale tween finish, so that the reading during the press is compared with a settled
    // CantUpgradeScale.
    Driver.Advance(0.2);
    const glm::vec2 screen = ScreenOf(Resting);
    Down(screen);
    EXPECT_NEAR(Scale(), UpgradeButton::CantUpgradeScale, 1e-4f) << "no shrink";
    EXPECT_EQ(Clicks(), 0) << "no click";
    Up(screen); // the click still fires: it shakes
    EXPECT_EQ(Coins->Coins(), 5u);
    EXPECT_FALSE(Fx->IsPlaying());
    // The largest offset is collected frame by frame, because the final position is the resting
    // one and would not reveal that a shake took place.
    float maxOffset = 0.0f;
    for (int i = 0; i < 6; ++i)
    {
        Driver.Frames(1);
        EXPECT_EQ(At().y, Resting.y) << "horizontal only";
        maxOffset = std::max(maxOffset, std::abs(At().x - Resting.x));
    }
    EXPECT_GT(maxOffset, 1.0f);
    // Compared exactly: the shake must restore the position, not leave a small remainder that
    // could add up over many taps.
    EXPECT_EQ(At(), Resting) << "back in place after 0.1 s";
}

// Quick taps on an unaffordable button start each shake from its resting
// place: it never wanders further than one shake, ends where it rests, and a
// win or level start during a shake slides it back to its own column.
TEST_F(UpgradeButtonTest, OverlappingShakesNeverMoveTheButtonOffItsPlace)
{
    Start(5);
    Driver.Advance(0.2);
    float maxOffset = 0.0f;
    for (int tap = 0; tap < 20; ++tap)
    {
        // Called directly, without a press and release, so a new shake can begin after two frames
        // while the previous one is still running.
        Button->Upgrade();
        for (int frame = 0; frame < 2; ++frame)
        {
            Driver.Frames(1);
            maxOffset = std::max(maxOffset, std::abs(At().x - Resting.x));
        }
    }
    // If shakes started from the current offset, twenty of them could add up past this bound; the
    // 0.01 is there for rounding.
    EXPECT_LE(maxOffset, UpgradeButton::ShakeStrength + 0.01f);
    Driver.Advance(0.2);
    EXPECT_EQ(At(), Resting);

    Button->Upgrade();
    Driver.Frames(2); // mid-shake
    // Arrives two frames into a shake, so the slide starts while the button is off its column.
    Button->OnLevelPassed();
    Driver.Advance(0.6);
    EXPECT_EQ(At().x, Resting.x);
    Button->Upgrade();
    Driver.Frames(2);
    Button->OnLevelStarted();
    Driver.Advance(0.6);
    EXPECT_EQ(At().x, Resting.x);
    // The column must be exact, while the height is reached by a slide and gets a small tolerance.
    EXPECT_NEAR(At().y, Resting.y, 1e-3f);
}

TEST_F(UpgradeButtonTest, SlidesBelowOnAWinAndBackAtLevelStart)
{
    Start(100);
    Button->OnLevelPassed();
    Driver.Advance(0.6);
    // Only the height may change; with a resting height of 300 the target is 300 times
    // HiddenFactor.
    EXPECT_NEAR(At().y, UpgradeButton::HiddenFactor * Resting.y, 1e-3f);
    EXPECT_EQ(At().x, Resting.x);
    Button->OnLevelStarted();
    Driver.Advance(0.6);
    EXPECT_NEAR(At().y, Resting.y, 1e-3f);
}

TEST_F(UpgradeButtonTest, CrewCounterShowsTheWorkersLevel)
{
    // Created before Start, because Start finishes the scene.
    auto& counter = AddRect(*Canvas, "Crew", {0.0f, -300.0f}).GetGameObject();
    auto* text = &AddRect(counter, "Count", {}).GetGameObject().AddComponent<engine::ui::Text>();
    auto& ui = counter.AddComponent<game::DemontajnikCountUI>();
    ui.SetCountText(text);
    ui.SetButton(&counter.AddComponent<engine::ui::Button>());
    Start(100);
    EXPECT_EQ(text->GetText(), "1");
    // Asserted, since without a successful purchase the count of 2 below would have no basis.
    ASSERT_TRUE(Upgrades->TryUpgradeWorkers());
    ui.UpdateView(); // the foreman's spawn event does this in the game
    EXPECT_EQ(text->GetText(), "2");
}

} // namespace
