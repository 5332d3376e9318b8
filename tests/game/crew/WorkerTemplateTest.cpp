// The figures of the site: every look keeps the parts the crew and its
// animator rely on, and the looks tell apart.

#include "game/crew/WorkerTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/crew/WorkerLooks.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{

std::vector<game::WorkerTemplateSettings> AllLooks()
{
    std::vector<game::WorkerTemplateSettings> looks = game::CrewLooks();
    for (const game::WorkerTemplateSettings& look : game::SquadLooks())
    {
        looks.push_back(look);
    }
    looks.push_back(game::VipLook());
    return looks;
}

// Lowest point of the figure's meshes over its root, in the root's units (boxes and rest pose only).
float LowestPoint(const engine::Transform& transform, const glm::mat4& parentToRoot)
{
    const glm::mat4 toRoot = parentToRoot * transform.LocalMatrix();
    float lowest = std::numeric_limits<float>::max();
    if (transform.GetGameObject().GetComponent<engine::MeshRenderer>() != nullptr)
    {
        for (const float dy : {-0.5f, 0.5f})
        {
            lowest = std::min(lowest, (toRoot * glm::vec4(0.0f, dy, 0.0f, 1.0f)).y);
        }
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        lowest = std::min(lowest, LowestPoint(transform.GetChild(i), toRoot));
    }
    return lowest;
}

TEST(WorkerTemplateTest, EveryLookStandsOnItsFeetCastsAShadowAndWalksWithItsLimbs)
{
    for (const game::WorkerTemplateSettings& look : AllLooks())
    {
        SCOPED_TRACE(look.Name);
        engine::Engine engine;
        engine::HeadlessDriver driver{engine};
        engine::Scene& scene = engine.Scenes().CreateScene("Main");
        const game::WorkerParts parts = game::BuildWorkerParts(scene, look);
        engine.Scenes().FinishBuilding(scene);
        engine.SetPresenting(true);

        EXPECT_NE(parts.Root.GetComponent<engine::BlobShadow>(), nullptr);
        const engine::Transform& model = parts.Animator.GetTransform();
        EXPECT_NEAR(LowestPoint(model, glm::mat4(1.0f)), 0.0f, 1e-4f) << "feet on the ground";

        // The clips turn the model's first four children: the legs and arms, in that order.
        ASSERT_GE(model.ChildCount(), 4u);
        const char* limbs[] = {"LegL", "LegR", "ArmL", "ArmR"};
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(model.GetChild(i).GetGameObject().Name(), limbs[i]);
        }
        parts.Animator.Play("Walk", 0, 0.25f); // a quarter cycle: the legs swing widest
        driver.Frames(2);
        const float swing = glm::degrees(glm::angle(model.GetChild(0).LocalRotation()));
        EXPECT_GT(swing, 20.0f);
    }
}

// Neighbours in the crew differ in colour and hat; the squad's uniform is none of the crew's.
TEST(WorkerTemplateTest, CrewLooksDifferAndTheSquadsUniformIsItsOwn)
{
    const std::vector<game::WorkerTemplateSettings> crew = game::CrewLooks();
    ASSERT_GE(crew.size(), 2u);
    for (std::size_t i = 0; i < crew.size(); ++i)
    {
        for (std::size_t j = i + 1; j < crew.size(); ++j)
        {
            EXPECT_NE(crew[i].ShirtColor, crew[j].ShirtColor) << crew[i].Name << " " << crew[j].Name;
            EXPECT_NE(crew[i].Name, crew[j].Name);
            EXPECT_TRUE(crew[i].Hat != crew[j].Hat || crew[i].HatColor != crew[j].HatColor);
        }
    }
    for (const game::WorkerTemplateSettings& squad : game::SquadLooks())
    {
        EXPECT_TRUE(squad.Headlamp);
        for (const game::WorkerTemplateSettings& worker : crew)
        {
            EXPECT_NE(squad.ShirtColor, worker.ShirtColor) << worker.Name;
            EXPECT_FALSE(worker.Headlamp) << worker.Name;
        }
    }
    const game::WorkerTemplateSettings vip = game::VipLook();
    EXPECT_EQ(vip.Hat, game::WorkerHat::TopHat);
    EXPECT_GT(vip.Scale, crew[0].Scale) << "the VIP stands out";
}

} // namespace
