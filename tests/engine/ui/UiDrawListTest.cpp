/*
 * Checks the quads that UI elements turn into for drawing. Each test sets up elements on the
 * fixture's canvas, lays them out with Finish(), then calls Build() and reads the screen quads in
 * draw order along with the atlases they use. The same list is built again after a change, so the
 * new counts also show that the old quads are replaced, not added to.
 */
#include "UiTestScene.h"

#include "engine/assets/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui::test
{
namespace
{

class UiDrawListTest : public UiTestScene
{
};

TEST_F(UiDrawListTest, QuadsComeInDrawOrderWithGroupAlphaAndFills)
{
    const auto atlas = ProceduralSprites::BuildDefaultAtlas();
    Image& back = AddImage(CanvasObject, "Back", {0.0f, 1.0f}, {100.0f, -100.0f}, {200.0f, 200.0f});
    back.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // The group covers Back and the Ring below it, but not Panel, which hangs directly on the
    // canvas. Back's own alpha of 1.0 is drawn as 1.0 * 0.5 = 0.5.
    back.GetGameObject().AddComponent<UIGroup>().SetAlpha(0.5f);
    Image& ring = AddImage(back.GetGameObject(), "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    ring.SetSprite(atlas->Find("Ring"));
    ring.SetType(ImageType::Filled);
    ring.SetFillMethod(FillMethod::Radial360);
    ring.SetFillAmount(0.25f);
    Image& panel = AddImage(CanvasObject, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
    panel.SetSprite(atlas->Find("RoundedRect"));
    panel.SetType(ImageType::Sliced);
    AddImage(CanvasObject, "Hidden", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f}).SetAlpha(0.0f);
    Finish();
    // 540 / 1080 makes one canvas unit half a pixel. Back is 200 units wide and centred 100 units
    // from the left and top edges, so it covers pixels 0 to 100.
    Input.SetScreenSize({540, 960}); // half the reference

    UiDrawList list;
    list.Build();
    const auto& quads = list.ScreenQuads();
    ASSERT_EQ(quads.size(), 2u + 9u); // back, ring, nine slices; the invisible one is left out
    // Back: top-left 100 x 100 canvas units => pixels 0..100, corners TL, TR, BR, BL.
    EXPECT_EQ(quads[0].Corners[0], glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(quads[0].Corners[2], glm::vec3(100.0f, 100.0f, 0.0f));
    EXPECT_EQ(quads[0].AtlasId, 0u);
    EXPECT_EQ(quads[0].Color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(quads[1].Fill.Mode, UiFillMode::Radial360);
    EXPECT_FLOAT_EQ(quads[1].Fill.Amount, 0.25f);
    EXPECT_FLOAT_EQ(quads[1].Color.w, 0.5f); // the group's alpha reaches the child
    EXPECT_EQ(quads[1].AtlasId, atlas->Id());
    // Sliced corners keep the 24-texel border (12 pixels at half scale).
    EXPECT_NEAR(quads[2].Corners[2].x - quads[2].Corners[0].x, 12.0f, 1e-3f);
    // Back has no sprite and its atlas id 0 adds no entry; ring and panel share one atlas.
    ASSERT_EQ(list.Atlases().size(), 1u);
    EXPECT_EQ(list.Atlases()[0]->Id(), atlas->Id());

    // A fade tween on the group changes what is drawn.
    DOFade(*back.GetGameObject().GetComponent<UIGroup>(), 0.0f, 0.5f);
    // One second outlasts the half-second fade, so Back and Ring both reach alpha 0 and drop out:
    // 11 - 2 = 9 quads.
    Driver.Advance(1.0);
    list.Build();
    EXPECT_EQ(list.ScreenQuads().size(), 9u);
}

TEST_F(UiDrawListTest, TextEmitsGlyphsWithMaterialPasses)
{
    std::shared_ptr<Font> font;
    try
    {
        font = Font::Load(DefaultFontPath);
    }
    catch (const FontError& error)
    {
        // FAIL() returns from the test, so nothing below runs with a null font.
        FAIL() << error.what();
    }
    auto sprites = std::make_shared<SpriteSet>();
    sprites->Sprites.push_back(ProceduralSprites::BuildDefaultAtlas()->Find("Circle"));
    RectTransform& rect = AddRect(CanvasObject, "Money", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 100.0f});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetFont(font);
    text.SetSpriteSet(sprites);
    text.SetText("12 <sprite=0>");
    Finish();

    UiDrawList list;
    list.Build();
    ASSERT_EQ(list.ScreenQuads().size(), 3u); // '1', '2', the circle
    EXPECT_EQ(list.ScreenQuads()[0].AtlasId, font->Atlas()->Id());
    EXPECT_EQ(list.ScreenQuads()[2].AtlasId, sprites->Sprites[0].Atlas->Id());
    EXPECT_EQ(list.Atlases().size(), 2u);

    ASSERT_TRUE(text.SetMaterialByName("Outline"));
    list.Build();
    // The sprite gets no outline copies: 16 outline quads, 2 digit faces and 1 circle make 19.
    EXPECT_EQ(list.ScreenQuads().size(), 2u * 8u + 2u + 1u); // eight outline copies under the face
    EXPECT_EQ(list.ScreenQuads()[0].Color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(text.SetMaterialByName("NoSuchMaterial"));
}

} // namespace
} // namespace engine::ui::test
