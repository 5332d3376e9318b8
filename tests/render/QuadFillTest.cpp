/*
 * Draws one red quad per case with a partial fill and checks which points of it are red and which
 * stay black. Each FillCase carries the fill and its expected points, GoogleTest runs the single
 * test body once per case, and that body maps the points from quad fractions to pixels. A new fill
 * mode or origin needs only another entry in the list at the end.
 */
#include "OffscreenFixture.h"

#include <vector>

namespace render::test
{
namespace
{

// Points are fractions of the quad from its top-left corner, as on screen.
struct FillCase
{
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* Name;
    // The cases give the mode, the filled share from 0 to 1, the origin's number and whether a
    // radial sweep runs clockwise.
    Fill Shape;
    // May be empty, as may the other list; its loop then checks nothing.
    std::vector<glm::vec2> Filled;
    std::vector<glm::vec2> Empty;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FillCase's namespace.
// Without it, a failure would not show the case by its name.
void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.Name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class QuadFillTest : public OffscreenFixture, public testing::WithParamInterface<FillCase>
{
};

// The quad covers x 40 to 119 and y 20 to 99, which leaves a black margin on all sides of the
// image.
constexpr float QuadX = 40.0f;
constexpr float QuadY = 20.0f;
constexpr float QuadSize = 80.0f;

TEST_P(QuadFillTest, FillsOnlyItsShare)
{
    const FillCase& c = GetParam();
    RenderFrame frame = BlackFrame();
    UiQuad quad = UiQuad::Rect(QuadX, QuadY, QuadSize, QuadSize, {1.0f, 0.0f, 0.0f, 1.0f});
    quad.FillShape = c.Shape;
    frame.UiQuads.push_back(quad);
    const Image image = Render(frame);

    // For example, (0.75, 0.25) becomes pixel (40 + 60, 20 + 20) = (100, 40).
    auto pixel = [&](glm::vec2 at)
    { return image.At(int(QuadX + at.x * QuadSize), int(QuadY + at.y * QuadSize)); };
    for (glm::vec2 at : c.Filled)
        EXPECT_TRUE(IsNear(pixel(at), 255, 0, 0))
            << "should be filled at (" << at.x << ", " << at.y << "): " << PixelText(pixel(at));
    for (glm::vec2 at : c.Empty)
        EXPECT_TRUE(IsNear(pixel(at), 0, 0, 0))
            << "should be empty at (" << at.x << ", " << at.y << "): " << PixelText(pixel(at));
}

// The quadrant centres lie on the diagonals, 45 degrees away from the edges of a quarter, half or
// three-quarter sweep around the middle.
const glm::vec2 TopLeft{0.25f, 0.25f};
const glm::vec2 TopRight{0.75f, 0.25f};
const glm::vec2 BottomLeft{0.25f, 0.75f};
const glm::vec2 BottomRight{0.75f, 0.75f};

// The origin's number depends on the mode: 0 is left for Horizontal, bottom for Vertical,
// Radial360 and Radial180, and the bottom-left corner for Radial90. Radial180 pivots on the middle
// of an edge and Radial90 on a corner, so their shares are parts of 180 and 90 degrees. In the
// last case a quarter is 22.5 degrees, counted from the top edge around the top-right corner:
// (0.1, 0.1) lies about 6 degrees in and is filled, (0.5, 0.5) lies at 45 and is empty.
INSTANTIATE_TEST_SUITE_P(
    Modes, QuadFillTest,
    testing::Values(
        FillCase{"None", {FillMode::None, 0.3f, 0, true}, {TopLeft, TopRight, BottomLeft, BottomRight}, {}},
        FillCase{
            "Full", {FillMode::Radial360, 1.0f, 0, true}, {TopLeft, TopRight, BottomLeft, BottomRight}, {}},
        FillCase{"Zero", {FillMode::Horizontal, 0.0f, 0, true}, {}, {{0.02f, 0.5f}, {0.5f, 0.5f}}},
        FillCase{"HorizontalFromLeft",
                 {FillMode::Horizontal, 0.5f, 0, true},
                 {{0.45f, 0.5f}, {0.05f, 0.1f}},
                 {{0.55f, 0.5f}, {0.95f, 0.9f}}},
        FillCase{"HorizontalFromRight",
                 {FillMode::Horizontal, 0.25f, 1, true},
                 {{0.9f, 0.5f}},
                 {{0.6f, 0.5f}, {0.1f, 0.5f}}},
        FillCase{"VerticalFromBottom",
                 {FillMode::Vertical, 0.5f, 0, true},
                 {BottomLeft, BottomRight},
                 {TopLeft, TopRight}},
        FillCase{"VerticalFromTop",
                 {FillMode::Vertical, 0.3f, 1, true},
                 {{0.5f, 0.1f}},
                 {{0.5f, 0.5f}, {0.5f, 0.9f}}},
        FillCase{"Radial360QuarterClockwiseFromTop",
                 {FillMode::Radial360, 0.25f, 2, true},
                 {TopRight},
                 {TopLeft, BottomLeft, BottomRight}},
        FillCase{"Radial360QuarterCounterClockwiseFromTop",
                 {FillMode::Radial360, 0.25f, 2, false},
                 {TopLeft},
                 {TopRight, BottomLeft, BottomRight}},
        FillCase{"Radial360HalfClockwiseFromBottom",
                 {FillMode::Radial360, 0.5f, 0, true},
                 {TopLeft, BottomLeft},
                 {TopRight, BottomRight}},
        FillCase{"Radial360ThreeQuartersClockwiseFromTop",
                 {FillMode::Radial360, 0.75f, 2, true},
                 {TopRight, BottomRight, BottomLeft},
                 {TopLeft}},
        FillCase{"Radial360QuarterClockwiseFromRight",
                 {FillMode::Radial360, 0.25f, 1, true},
                 {BottomRight},
                 {TopLeft, TopRight, BottomLeft}},
        FillCase{"Radial180HalfClockwiseFromBottom",
                 {FillMode::Radial180, 0.5f, 0, true},
                 {{0.25f, 0.6f}},
                 {{0.75f, 0.6f}}},
        FillCase{"Radial180HalfCounterClockwiseFromLeft",
                 {FillMode::Radial180, 0.5f, 1, false},
                 {{0.6f, 0.75f}},
                 {{0.6f, 0.25f}}},
        FillCase{"Radial90HalfClockwiseFromBottomLeft",
                 {FillMode::Radial90, 0.5f, 0, true},
                 {{0.2f, 0.2f}},
                 {{0.8f, 0.8f}}},
        FillCase{"Radial90QuarterCounterClockwiseFromTopRight",
                 {FillMode::Radial90, 0.25f, 2, false},
                 {{0.1f, 0.1f}},
                 {{0.1f, 0.9f}, {0.5f, 0.5f}}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace render::test
