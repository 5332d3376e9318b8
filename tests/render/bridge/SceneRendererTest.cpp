// What the bridge puts in a RenderFrame, checked without a GPU.

#include "BridgeScene.h"

#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/SkyColor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "render/bridge/Handedness.h"
#include "render/bridge/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace bridge_test
{
namespace
{

using render::bridge::SceneRenderer;
using render::bridge::ToRenderPoint;

// The canvas tests below work out to a centre of (135, 240), which is half of this size, so their
// pixel numbers hold only for a 270 x 480 viewport.
constexpr glm::ivec2 Viewport{BridgeScene::Width, BridgeScene::Height};

// glm matrices are column-major, so column 3 holds the translation; the fourth component is
// dropped.
glm::vec3 ModelCenter(const render::MeshInstance& mesh)
{
    return glm::vec3(mesh.Model[3]);
}

// Two meshes should reach the frame, the truck and its wheel. The other three are each switched
// off in a different way: an inactive object, a disabled component and an inactive parent.
TEST(SceneRendererTest, DrawsActiveEnabledMeshesWithTheirWorldMatrix)
{
    BridgeScene scene;
    engine::GameObject& truck = scene.AddBox("Truck", {2.0f, 0.0f, 1.0f}, glm::vec4(1, 0, 0, 1));
    // A quarter turn about y carries +z to +x, so the wheel's local offset of 1 along z adds to
    // the truck's x: 2 + 1 = 3.
    truck.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    engine::GameObject& wheel = truck.CreateChild("Wheel");
    wheel.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f}); // truck's forward, turned to +x
    wheel.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    wheel.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cylinder, glm::vec4(0, 0, 1, 1));
    scene.AddBox("Hidden", {0, 0, 0}, glm::vec4(1)).SetActive(false);
    scene.AddBox("Disabled", {0, 0, 0}, glm::vec4(1)).GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    // The child itself stays active and enabled, so leaving it out depends on the state inherited
    // from its parent.
    engine::GameObject& parentOff = scene.Main.CreateGameObject("Off");
    parentOff.CreateChild("Child").AddComponent<engine::MeshRenderer>();
    parentOff.SetActive(false);
    scene.Finish();

    SceneRenderer bridge(scene.Engine);
    render::RenderFrame frame;
    bridge.Fill(frame, Viewport);

    // A fatal check, because the lines below index both entries. They also rely on the parent's
    // mesh coming before the child's.
    ASSERT_EQ(frame.Meshes.size(), 2u);
    EXPECT_EQ(frame.Meshes[0].Kind, render::MeshKind::Box);
    EXPECT_EQ(frame.Meshes[0].Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(frame.Meshes[1].Kind, render::MeshKind::Cylinder);
    // Placed where the engine says, in the renderer's (mirrored) frame.
    const glm::vec3 wheelWorld = wheel.GetTransform().Position();
    // Pins the engine's own answer first, so that the comparison with the frame below cannot agree
    // on a wrong position.
    EXPECT_NEAR(wheelWorld.x, 3.0f, 1e-5f);
    const glm::vec3 center = ModelCenter(frame.Meshes[1]);
    const glm::vec3 expected = ToRenderPoint(wheelWorld);
    EXPECT_NEAR(center.x, expected.x, 1e-5f);
    EXPECT_NEAR(center.y, expected.y, 1e-5f);
    EXPECT_NEAR(center.z, expected.z, 1e-5f);
    // Mirrored on both sides: the model keeps a positive determinant (faces stay outward).
    EXPECT_NEAR(glm::determinant(glm::mat3(frame.Meshes[1].Model)), 0.125f, 1e-5f);
}

// A world's sky shows while its object is active; without one the default does,
// and a sky left over from an earlier frame does not stick.
TEST(SceneRendererTest, ClearsToTheActiveSkyColorElseTheDefault)
{
    BridgeScene scene;
    engine::GameObject& sky = scene.Main.CreateGameObject("Sky");
    sky.AddComponent<engine::SkyColor>(glm::vec4(0.9f, 0.6f, 0.3f, 1.0f));
    scene.Finish();

    SceneRenderer bridge(scene.Engine);
    render::RenderFrame frame;
    bridge.Fill(frame, Viewport);
    EXPECT_EQ(frame.ClearColor, glm::vec4(0.9f, 0.6f, 0.3f, 1.0f));

    // The same frame is filled again without being reset, so the first sky's colour is still in it
    // when the second Fill starts.
    sky.SetActive(false);
    bridge.Fill(frame, Viewport);
    EXPECT_EQ(frame.ClearColor, bridge.ClearColor);
}

// Projects the same points along two paths, the engine's camera in engine space and the frame's
// view in mirrored space, and expects the same pixel from both.
TEST(SceneRendererTest, ProjectsPointsWhereTheEngineCameraSeesThem)
{
    BridgeScene scene;
    scene.AddCamera({1.0f, 5.0f, -8.0f}, {0.5f, 0.0f, 2.0f}).FovY = 55.0f;
    scene.Finish();
    SceneRenderer bridge(scene.Engine);
    render::RenderFrame frame;
    bridge.Fill(frame, Viewport);

    EXPECT_EQ(frame.View.FovY, 55.0f);
    // The points lie on both sides of the view, at different heights and depths, so a flipped axis
    // or a wrong field of view moves at least some of them.
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0, 0}, {-2, 1, 4}, {0, 3, -2}, {4, -1, 6}};
    for (const glm::vec3 point : points)
    {
        const glm::vec3 engineScreen = scene.Camera->WorldToScreenPoint(point);
        // The point has to be mirrored first, since the frame's view works in the renderer's space
        // and not in the engine's.
        const glm::vec2 renderScreen = frame.View.WorldToScreen(ToRenderPoint(point), Viewport);
        EXPECT_NEAR(renderScreen.x, engineScreen.x, 0.01f) << point.x << ", " << point.y << ", " << point.z;
        EXPECT_NEAR(renderScreen.y, engineScreen.y, 0.01f) << point.x << ", " << point.y << ", " << point.z;
    }
    // +x is on the right of a camera looking along +z.
    EXPECT_GT(frame.View.WorldToScreen(ToRenderPoint({3, 0, 0}), Viewport).x, Viewport.x / 2.0f);
}

// The scene does hold a camera, but a disabled one, so the bridge has to look at its state and not
// merely find one.
TEST(SceneRendererTest, UsesTheFallbackCameraWithoutAnActiveCamera)
{
    BridgeScene scene;
    scene.AddCamera().SetEnabled(false);
    scene.Finish();
    SceneRenderer bridge(scene.Engine);
    // The fallback is given in engine space; the bridge mirrors its position just as it does a
    // scene camera's, hence ToRenderPoint in the check below.
    render::bridge::SceneCamera fallback;
    fallback.Position = {0.0f, 20.0f, -3.0f};
    fallback.FovY = 30.0f;
    bridge.SetFallbackCamera(fallback);
    render::RenderFrame frame;
    bridge.Fill(frame, Viewport);
    EXPECT_EQ(frame.View.Position, ToRenderPoint(fallback.Position));
    EXPECT_EQ(frame.View.FovY, 30.0f);
}

// Follows one plain image from canvas units to pixels, with the origin at the top left and y
// growing downwards.
TEST(SceneRendererTest, ScreenCanvasBecomesUiQuadsInPixels)
{
    BridgeScene scene;
    engine::GameObject& canvas = scene.AddCanvas();
    // 400 x 200 canvas units at the centre; the canvas scale here is 0.25.
    auto& image = BridgeScene::AddRect(canvas, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f})
                      .GetGameObject()
                      .AddComponent<engine::ui::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    scene.Finish();

    SceneRenderer bridge(scene.Engine);
    render::RenderFrame frame;
    bridge.Fill(frame, Viewport);

    ASSERT_EQ(frame.UiQuads.size(), 1u);
    const render::UiQuad& quad = frame.UiQuads[0];
    EXPECT_EQ(quad.Color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(quad.Texture.IsNone());                    // plain colour: no sprite
    // 400 x 200 units at a scale of 0.25 make 100 x 50 pixels, so the corners lie 50 and 25 pixels
    // from the centre: (85, 215) and (185, 265).
    EXPECT_NEAR(quad.Corners[0].x, 135.0f - 50.0f, 0.01f); // top-left
    EXPECT_NEAR(quad.Corners[0].y, 240.0f - 25.0f, 0.01f);
    EXPECT_NEAR(quad.Corners[2].x, 135.0f + 50.0f, 0.01f); // bottom-right
    EXPECT_NEAR(quad.Corners[2].y, 240.0f + 25.0f, 0.01f);
}

// Mirroring the world could leave a sign's text reading backwards or its corners in the wrong
// order. The test projects the quad's corners through the frame's view and compares them with the
// engine's own screen corners.
TEST(SceneRendererTest, WorldCanvasQuadsShowWhereTheEngineCameraSeesThemReadingLeftToRight)
{
    BridgeScene scene;
    scene.AddCamera({0.0f, 2.0f, -6.0f}, {0.0f, 1.0f, 0.0f});
    engine::GameObject& sign = scene.Main.CreateGameObject("Sign");
    sign.GetTransform().SetPosition({1.0f, 1.0f, 2.0f});
    auto& canvas = sign.AddComponent<engine::ui::Canvas>();
    canvas.Mode = engine::ui::CanvasMode::WorldSpace;
    sign.AddComponent<engine::ui::RectTransform>().SetSizeDelta({4.0f, 2.0f});
    // The label sits half a unit off the sign's centre, so a left-right flip would shift it and
    // not just swap its corners. The reference is kept to ask the engine for the corners after
    // Fill.
    engine::ui::RectTransform& rect =
        BridgeScene::AddRect(sign, "Label", {0.5f, 0.5f}, {0.5f, 0.0f}, {2.0f, 1.0f});
    rect.GetGameObject().AddComponent<engine::ui::Image>();
    scene.Finish();

    SceneRenderer bridge(scene.Engine);
    render::RenderFrame frame;
    bridge.Fill(frame, Viewport);

    ASSERT_EQ(frame.WorldQuads.size(), 1u);
    const render::WorldQuad& quad = frame.WorldQuads[0];
    // Engine corners: bottom-left, top-left, top-right, bottom-right; quads: top-left first, clockwise.
    const auto expected = rect.ScreenCorners(scene.Camera);
    const glm::vec2 quadOnScreen[] = {frame.View.WorldToScreen(quad.Corners[0], Viewport),
                                      frame.View.WorldToScreen(quad.Corners[1], Viewport),
                                      frame.View.WorldToScreen(quad.Corners[2], Viewport),
                                      frame.View.WorldToScreen(quad.Corners[3], Viewport)};
    // Both orders run clockwise on screen but start one corner apart, so the engine's list is read
    // from index 1 and wraps round to 0.
    const glm::vec2 engineOrder[] = {expected[1], expected[2], expected[3], expected[0]};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(quadOnScreen[i].x, engineOrder[i].x, 0.01f) << "corner " << i;
        EXPECT_NEAR(quadOnScreen[i].y, engineOrder[i].y, 0.01f) << "corner " << i;
    }
    // Checks the reading direction without the engine's help: if both sides were flipped alike,
    // the loop above would still pass. Screen y grows downwards, so the top has the smaller value.
    EXPECT_LT(quadOnScreen[0].x, quadOnScreen[1].x) << "top-left left of top-right";
    EXPECT_LT(quadOnScreen[0].y, quadOnScreen[3].y) << "top above bottom";
}

// One system in the world and one marked as UI under a canvas. They emit different numbers, 3 and
// 2, so the sizes of the two lists show which system went where.
TEST(SceneRendererTest, ParticlesBecomeBillboardsOrScreenQuads)
{
    BridgeScene scene;
    scene.AddCamera();
    engine::GameObject& emitter = scene.Main.CreateGameObject("Sparks");
    emitter.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& sparks = emitter.AddComponent<engine::ParticleSystem>();
    // With no speed and no spawn radius the particles stay on the emitter, which gives the checks
    // below an exact position.
    sparks.StartSpeed = 0.0f;
    sparks.Shape.Radius = 0.0f;
    sparks.StartSize = 0.5f;
    sparks.StartColor = {1.0f, 0.5f, 0.0f, 1.0f};

    engine::GameObject& canvas = scene.AddCanvas();
    engine::GameObject& uiEmitter =
        BridgeScene::AddRect(canvas, "Burst", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f}).GetGameObject();
    auto& burst = uiEmitter.AddComponent<engine::ParticleSystem>();
    burst.UI = true;
    burst.StartSpeed = 0.0f;
    burst.Shape.Radius = 0.0f;
    burst.StartSize = 40.0f; // canvas units: 10 pixels at this scale
    scene.Finish();
    sparks.Emit(3);
    burst.Emit(2);

    SceneRenderer bridge(scene.Engine);
    render::RenderFrame frame;
    bridge.Fill(frame, Viewport);

    ASSERT_EQ(frame.WorldQuads.size(), 3u);
    for (const render::WorldQuad& quad : frame.WorldQuads)
    {
        // The midpoint of two opposite corners is the quad's centre however the billboard is
        // turned towards the camera.
        const glm::vec3 middle = (quad.Corners[0] + quad.Corners[2]) * 0.5f;
        const glm::vec3 expected = ToRenderPoint(emitter.GetTransform().Position());
        EXPECT_NEAR(glm::distance(middle, expected), 0.0f, 1e-4f);
        // Corners 0 and 1 share an edge, so their distance is the particle's full size, not half
        // of it.
        EXPECT_NEAR(glm::distance(quad.Corners[0], quad.Corners[1]), 0.5f, 1e-4f);
        EXPECT_EQ(quad.Color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    }
    ASSERT_EQ(frame.UiQuads.size(), 2u);
    const render::UiQuad& dot = frame.UiQuads[0];
    // The emitter's rect is centred on the canvas, so its particles are centred on the viewport,
    // at (135, 240).
    EXPECT_NEAR((dot.Corners[0].x + dot.Corners[2].x) * 0.5f, 135.0f, 0.01f);
    EXPECT_NEAR((dot.Corners[0].y + dot.Corners[2].y) * 0.5f, 240.0f, 0.01f);
    EXPECT_NEAR(dot.Corners[2].x - dot.Corners[0].x, 10.0f, 0.01f);
}

// A shadow lies flat on its ground under the object, whatever the object's
// height or turn, shrinks and fades as it rises, and draws under the sparks.
TEST(SceneRendererTest, BlobShadowsLieOnTheGroundUnderTheirObjectAndFadeWithHeight)
{
    // One height above the ground with the radius and alpha the shadow should have there.
    struct Case
    {
        float Height;
        float Radius;
        float Alpha; // 0: no quad
    };
    // With a fade height of 2, a height of 1 is halfway: alpha halves from 0.4 to 0.2 while the
    // radius loses a quarter, 0.4 to 0.3. At the fade height and beyond it there is no quad at
    // all.
    const Case cases[] = {{0.0f, 0.4f, 0.4f}, {1.0f, 0.3f, 0.2f}, {2.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        BridgeScene scene;
        scene.AddCamera();
        engine::GameObject& figure = scene.Main.CreateGameObject("Figure");
        // The ground is at 0.5, so the case's height is added to that and not to zero.
        figure.GetTransform().SetPosition({1.0f, 0.5f + c.Height, 2.0f});
        // A tilt about a slanted axis, so a shadow that took over the object's rotation would fail
        // the flatness check.
        figure.GetTransform().SetRotation(
            glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(1, 1, 0))));
        figure.GetTransform().SetLocalScale(glm::vec3(3.0f)); // the radius is in world units
        auto& shadow = figure.AddComponent<engine::BlobShadow>(0.4f, 0.4f);
        shadow.GroundHeight = 0.5f;
        shadow.FadeHeight = 2.0f;
        engine::GameObject& emitter = scene.Main.CreateGameObject("Sparks");
        // The spark gives the shadow something to be ordered against, and shows that the list is
        // still filled when the shadow is gone.
        auto& sparks = emitter.AddComponent<engine::ParticleSystem>();
        scene.Finish();
        sparks.Emit(1);

        SceneRenderer bridge(scene.Engine);
        render::RenderFrame frame;
        bridge.Fill(frame, Viewport);

        SCOPED_TRACE(c.Height);
        if (c.Alpha == 0.0f)
        {
            EXPECT_EQ(frame.WorldQuads.size(), 1u); // the spark alone
            continue;
        }
        ASSERT_EQ(frame.WorldQuads.size(), 2u);
        // The shadow must come first in the list, ahead of the spark, to be drawn under it.
        const render::WorldQuad& quad = frame.WorldQuads[0];
        EXPECT_NEAR(quad.Color.w, c.Alpha, 1e-5f);
        EXPECT_EQ(glm::vec3(quad.Color), glm::vec3(0.0f));
        const glm::vec3 middle = (quad.Corners[0] + quad.Corners[2]) * 0.5f;
        // The expected point is on the ground below the figure, so it is the same for all heights.
        const glm::vec3 expected = ToRenderPoint({1.0f, 0.5f, 2.0f});
        EXPECT_NEAR(middle.x, expected.x, 1e-4f);
        EXPECT_NEAR(middle.z, expected.z, 1e-4f);
        // The corners share one height, a little above the ground but less than 0.1, so the quad
        // does not coincide with the ground surface.
        for (const glm::vec3& corner : quad.Corners)
        {
            EXPECT_NEAR(corner.y, middle.y, 1e-5f) << "flat";
            EXPECT_GT(corner.y, expected.y) << "just over the ground";
            EXPECT_LT(corner.y, expected.y + 0.1f);
        }
        // The quad's side is the shadow's diameter: 0.8 on the ground and 0.6 at a height of 1.
        EXPECT_NEAR(glm::distance(quad.Corners[0], quad.Corners[1]), 2.0f * c.Radius, 1e-4f);
    }
}

} // namespace
} // namespace bridge_test
