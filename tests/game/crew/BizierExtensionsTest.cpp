/*
 * Tests the cubic curve on its own and the tween that moves an object along it. Evaluate and
 * SampleBizier are checked on plain points, while DOMoveBizierVertical runs on a real object in an
 * engine stepped by a headless driver. RunToEnd plays a tween and collects the height extremes,
 * which the tests compare with the height of the end points.
 */
#include "game/crew/BizierExtensions.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>

namespace
{

using game::BizierExtensions::DOMoveBizierVertical;
using game::BizierExtensions::Evaluate;
using game::BizierExtensions::SampleBizier;
using game::BizierExtensions::SampleCount;

std::array<glm::vec3, SampleCount> Sample(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3)
{
    std::array<glm::vec3, SampleCount> points;
    SampleBizier(p0, p1, p2, p3, points);
    return points;
}

TEST(BizierExtensionsTest, EvaluateIsTheCubicBezierInControlPointOrder)
{
    const glm::vec3 a1(0, 0, 0), a2(0, 3, 0), b1(6, 3, 0), b2(6, 0, 3);
    // Exact comparison is intended: at t = 0 and t = 1 the curve must return the end points
    // without rounding.
    EXPECT_EQ(Evaluate(0.0f, a1, a2, b1, b2), a1);
    EXPECT_EQ(Evaluate(1.0f, a1, a2, b1, b2), b2);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8.
    const glm::vec3 mid = Evaluate(0.5f, a1, a2, b1, b2);
    // With those weights x is 3/8 * 6 + 1/8 * 6 = 3, y is 3/8 * 3 + 3/8 * 3 = 2.25 and z is 1/8 *
    // 3 = 0.375.
    EXPECT_FLOAT_EQ(mid.x, 3.0f);
    EXPECT_FLOAT_EQ(mid.y, 2.25f);
    EXPECT_FLOAT_EQ(mid.z, 0.375f);
}

TEST(BizierExtensionsTest, SamplesRunFromStartToExactlyTheEnd)
{
    // An end whose curve value at t = 1 would round differently still comes out exact.
    const glm::vec3 p0(0.1f, 0.2f, 0.3f), p3(7.77f, -0.013f, 3.3f);
    const auto points = Sample(p0, p0 + glm::vec3(0, 0.45f, 0), p3 + glm::vec3(0, 0.9f, 0), p3);
    EXPECT_EQ(points.front(), p0);
    EXPECT_EQ(points.back(), p3);
    // Point k is the curve at k / 49.
    EXPECT_EQ(points[10],
              Evaluate(10.0f / 49.0f, p0, p0 + glm::vec3(0, 0.45f, 0), p3 + glm::vec3(0, 0.9f, 0), p3));
}

class BizierExtensionsMoveTest : public ::testing::Test
{
protected:
    BizierExtensionsMoveTest()
    {
        auto& scene = m_Engine.Scenes().CreateScene("Main");
        Mover = &scene.CreateGameObject("Mover");
        Mover->GetTransform().SetPosition(Start);
        m_Engine.Scenes().FinishBuilding(scene);
    }

    // Runs the tween to its end, recording the highest and lowest height seen.
    void RunToEnd(engine::Tween tween)
    {
        engine::HeadlessDriver driver(m_Engine, 1.0 / 240.0);
        // Nothing else ends this loop, so the tween must be finite. Height is read after each
        // frame, which includes the one that lands the object.
        while (tween.IsActive())
        {
            driver.Frames(1);
            const float y = Mover->GetTransform().Position().y;
            MaxY = std::max(MaxY, y);
            MinY = std::min(MinY, y);
        }
    }

    engine::Engine m_Engine;
    engine::GameObject* Mover = nullptr;
    // Start and End share a height, so any rise or dip comes from the arc alone.
    const glm::vec3 Start{1.0f, 2.0f, 3.0f};
    const glm::vec3 End{4.0f, 2.0f, -1.0f}; // the same height
    // Both extremes start far outside the scene, so the first reading replaces them. They are not
    // reset between runs in one test.
    float MaxY = -1e9f;
    float MinY = 1e9f;
};

TEST_F(BizierExtensionsMoveTest, UpwardArcRisesAboveBothEndsAndLandsExactly)
{
    RunToEnd(DOMoveBizierVertical(*Mover, End, 1.0f, false, 0.25f));
    EXPECT_GT(MaxY, Start.y + 0.1f);
    EXPECT_GE(MinY, Start.y - 1e-5f);
    EXPECT_EQ(Mover->GetTransform().Position(), End);
}

TEST_F(BizierExtensionsMoveTest, DownwardArcDipsBelowBothEnds)
{
    RunToEnd(DOMoveBizierVertical(*Mover, End, 0.5f, true, 0.45f));
    EXPECT_LT(MinY, Start.y - 0.1f);
    EXPECT_LE(MaxY, Start.y + 1e-5f);
    EXPECT_EQ(Mover->GetTransform().Position(), End);
}

TEST_F(BizierExtensionsMoveTest, ZeroKofKeepsEverySampleOnTheStraightLine)
{
    // A zero factor puts the inner control points on the end points, which gives Start, Start,
    // End, End.
    const auto points = Sample(Start, Start, End, End);
    const glm::vec3 along = glm::normalize(End - Start);
    for (const glm::vec3& p : points)
    {
        const glm::vec3 off = p - Start;
        // Removing the part of the offset that lies along the line leaves its sideways distance,
        // which must be zero. The two checks below keep the point between the ends.
        EXPECT_NEAR(glm::length(off - along * glm::dot(off, along)), 0.0f, 1e-5f);
        EXPECT_GE(glm::dot(off, along), -1e-5f);
        EXPECT_LE(glm::dot(off, along), glm::length(End - Start) + 1e-5f);
    }
    RunToEnd(DOMoveBizierVertical(*Mover, End, 0.5f, false, 0.0f));
    EXPECT_NEAR(MaxY, Start.y, 1e-5f);
    EXPECT_NEAR(MinY, Start.y, 1e-5f);
}

TEST_F(BizierExtensionsMoveTest, CallbackIsTheCompletionActionAndCanBeReplaced)
{
    int passed = 0;
    int own = 0;
    RunToEnd(DOMoveBizierVertical(*Mover, End, 0.5f, false, 0.45f, [&] { ++passed; }));
    EXPECT_EQ(passed, 1);

    // The first run left the object at End, so this one travels back to Start.
    engine::Tween tween = DOMoveBizierVertical(*Mover, Start, 0.5f, false, 0.45f, [&] { ++passed; });
    // Replaces the callback passed above instead of adding to it, which is why passed stays at 1.
    tween.OnComplete([&] { ++own; });
    RunToEnd(tween);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(own, 1);
}

TEST_F(BizierExtensionsMoveTest, CurvedPathAlsoEndsExactlyAtTheEnd)
{
    // The empty braces pass no callback, only to reach the path type argument after it.
    RunToEnd(DOMoveBizierVertical(*Mover, End, 0.5f, false, 0.25f, {},
                                  game::BizierExtensions::PathType::CatmullRom));
    EXPECT_GT(MaxY, Start.y + 0.1f);
    EXPECT_EQ(Mover->GetTransform().Position(), End);
}

} // namespace
