// Which quads an opaque UI hides, on plain frames (no GL needed).

#include "render/bridge/CoveredQuads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using render::RenderFrame;
using render::UiQuad;

const glm::ivec2 Viewport(100, 200);

// Opaque unless an alpha is given.
UiQuad Rect(float x, float y, float width, float height, float alpha = 1.0f)
{
    return UiQuad::Rect(x, y, width, height, {0.2f, 0.3f, 0.4f, alpha});
}

// One mesh and one world quad stand for the scene: both lists empty afterwards means it was
// hidden.
RenderFrame SceneUnder(std::vector<UiQuad> quads)
{
    RenderFrame frame;
    frame.Meshes.push_back({});
    frame.WorldQuads.push_back({});
    frame.UiQuads = std::move(quads);
    return frame;
}

// Answers for a quad's texture, whether all its texels are opaque; the quad's own colour alpha is
// judged separately, as the 0.99 case shows.
bool AllOpaque(const UiQuad&)
{
    return true;
}

// The scene goes only when opaque quads together leave no gap in the viewport.
TEST(CoveredQuadsTest, TheSceneGoesOnlyWhenOpaqueQuadsCoverTheWholeViewport)
{
    // Each of these three would cover the viewport but for one property, so that property alone
    // must rule it out. Moving a single corner by one pixel is enough to stop a quad being a
    // rectangle.
    UiQuad rotated = Rect(0, 0, 100, 200);
    rotated.Corners[1].y += 1.0f;
    UiQuad filled = Rect(0, 0, 100, 200);
    filled.FillShape.Mode = render::FillMode::Horizontal;
    UiQuad additive = Rect(0, 0, 100, 200);
    additive.Blend = render::BlendMode::Additive;
    struct Case
    {
        const char* What;
        std::vector<UiQuad> Quads;
        bool Hidden;
    };
    // Pieces may overlap: the strip fills x 0 to 4, and the other two fill 4 to 100, sharing y 100
    // to 111.5. The gap case leaves only the row from y 100 to 101 open, and that already keeps
    // the scene.
    const std::vector<Case> cases = {
        {"one quad over all", {Rect(-10, -10, 120, 220)}, true},
        {"pieces that meet", {Rect(0, 0, 4, 200), Rect(4, 0, 96, 111.5f), Rect(4, 100, 96, 100)}, true},
        {"a one-pixel gap", {Rect(0, 0, 100, 100), Rect(0, 101, 100, 99)}, false},
        {"a strip left open", {Rect(4, 0, 96, 200)}, false},
        {"see-through", {Rect(0, 0, 100, 200, 0.99f)}, false},
        {"not a rectangle", {rotated}, false},
        {"a fill", {filled}, false},
        {"additive", {additive}, false},
        {"no UI", {}, false},
    };
    // One object serves all cases in turn, so nothing remembered from one frame may affect the
    // next answer.
    render::bridge::CoveredQuads covered;
    for (const Case& test : cases)
    {
        RenderFrame frame = SceneUnder(test.Quads);
        EXPECT_EQ(covered.HideCovered(frame, Viewport, AllOpaque), test.Hidden) << test.What;
        EXPECT_EQ(frame.Meshes.empty(), test.Hidden) << test.What;
        EXPECT_EQ(frame.WorldQuads.empty(), test.Hidden) << test.What;
    }

    // The same kind of quad that hides the scene above, now with a texture that is not opaque.
    RenderFrame frame = SceneUnder({Rect(0, 0, 100, 200)});
    EXPECT_FALSE(covered.HideCovered(frame, Viewport, [](const UiQuad&) { return false; }))
        << "a texture with see-through texels covers nothing";
}

// A quad drawn before an opaque one and wholly inside it goes; one that
// reaches out of it, or is drawn after it, stays.
TEST(CoveredQuadsTest, UiQuadsWhollyUnderALaterOpaqueQuadGo)
{
    // The cover spans x 0 to 100 and y 50 to 150. `under` (20 to 50, 60 to 90) lies wholly inside
    // it; `free` starts above it at y 10, and `reachingOut` runs on to x 110 and y 160. `over`
    // lies inside too but is drawn later.
    const UiQuad under = Rect(20, 60, 30, 30, 0.5f);
    const UiQuad free = Rect(10, 10, 20, 20, 0.5f);
    const UiQuad reachingOut = Rect(60, 140, 50, 20);
    const UiQuad cover = Rect(0, 50, 100, 100);
    const UiQuad over = Rect(20, 60, 10, 10);
    RenderFrame frame;
    frame.UiQuads = {under, free, reachingOut, cover, over};
    render::bridge::CoveredQuads covered;
    // The result speaks of the scene alone: it stays, since the cover leaves the top and bottom 50
    // pixels open, even though a UI quad is removed.
    EXPECT_FALSE(covered.HideCovered(frame, Viewport, AllOpaque));
    // The quads that stay keep their order, which is the order they are drawn in.
    EXPECT_EQ(frame.UiQuads, (std::vector<UiQuad>{free, reachingOut, cover, over}));
}

} // namespace
