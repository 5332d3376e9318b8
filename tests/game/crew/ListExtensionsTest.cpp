/*
 * Tests two helpers that go through a list of components, call an optional callback for each live
 * entry, destroy or deactivate its object, and then empty the list. The fixture makes three
 * numbered tags in one scene, and the callbacks record those numbers to show which entries were
 * visited and in what order. Lists of Ref and of raw pointers are both used. A callback that
 * throws shows that the list is emptied only after the whole pass succeeds.
 */
#include "game/crew/ListExtensions.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

struct Tag : engine::Component
{
    explicit Tag(int number) : Number(number) {}
    int Number;
};

class ListExtensionsTest : public ::testing::Test
{
protected:
    ListExtensionsTest()
    {
        auto& scene = m_Engine.Scenes().CreateScene("Main");
        for (int i = 0; i < 3; ++i)
        {
            Tags.push_back(&scene.CreateGameObject("Tag" + std::to_string(i)).AddComponent<Tag>(i));
        }
        m_Engine.Scenes().FinishBuilding(scene);
    }

    engine::Engine m_Engine;
    std::vector<Tag*> Tags;
};

TEST_F(ListExtensionsTest, DestroyAllOnAnEmptyListDoesNothing)
{
    std::vector<engine::Ref<Tag>> list;
    int calls = 0;
    game::ListExtensions::DestroyAll(list, [&](Tag&) { ++calls; });
    engine::HeadlessDriver(m_Engine).Frames(1);
    EXPECT_EQ(calls, 0);
    for (Tag* tag : Tags)
    {
        // A Ref turns false once its object is destroyed, so this shows that tags outside the list
        // were left alone.
        EXPECT_TRUE(engine::Ref<Tag>(tag));
    }
}

TEST_F(ListExtensionsTest, DestroyAllDestroysEveryObjectInListOrderAndEmptiesTheList)
{
    // Deliberately not in creation order, so that the recorded 2, 0, 1 can only come from the
    // list.
    std::vector<engine::Ref<Tag>> list{Tags[2], Tags[0], Tags[1]};
    // Taken while the tags are alive, because the raw pointers in Tags must not be followed after
    // destruction. These refs can still be tested then.
    const std::vector<engine::Ref<engine::GameObject>> objects{
        &Tags[0]->GetGameObject(), &Tags[1]->GetGameObject(), &Tags[2]->GetGameObject()};
    std::vector<int> order;
    game::ListExtensions::DestroyAll(list, [&](Tag& tag) { order.push_back(tag.Number); });
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(list.empty());

    engine::HeadlessDriver(m_Engine).Frames(1); // destruction lands at the end of the frame
    for (const auto& object : objects)
    {
        EXPECT_FALSE(object);
    }
}

TEST_F(ListExtensionsTest, DeactivateAllSkipsGoneEntriesAndEmptiesTheList)
{
    std::vector<engine::Ref<Tag>> list{Tags[0], Tags[1], Tags[2]};
    // The list keeps three entries, but the middle one now refers to nothing and must not reach
    // the callback.
    m_Engine.DestroyImmediate(Tags[1]->GetGameObject());
    std::vector<int> order;
    game::ListExtensions::DeactivateAll(list, [&](Tag& tag) { order.push_back(tag.Number); });
    EXPECT_EQ(order, (std::vector<int>{0, 2}));
    EXPECT_FALSE(Tags[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Tags[2]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(list.empty());

    std::vector<Tag*> plain{Tags[0]}; // raw pointers work the same, with no callback
    // The pass above switched this object off, so it is switched on again to give the next one
    // something to change.
    Tags[0]->GetGameObject().SetActive(true);
    game::ListExtensions::DeactivateAll(plain);
    EXPECT_FALSE(Tags[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(plain.empty());
}

TEST_F(ListExtensionsTest, AFailingCallbackLeavesTheListAsItWas)
{
    std::vector<Tag*> list{Tags[0], Tags[1]};
    EXPECT_THROW(game::ListExtensions::DeactivateAll(list,
                                                     [](Tag& tag)
                                                     {
                                                         // Tag 0 passes and tag 1 throws, which puts the
                                                         // failure in the middle of the list.
                                                         if (tag.Number == 1)
                                                         {
                                                             throw std::runtime_error("refused");
                                                         }
                                                     }),
                 std::runtime_error);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(Tags[0]->GetGameObject().ActiveSelf()); // handled before the failure
    // Still active because the callback runs before its object is deactivated.
    EXPECT_TRUE(Tags[1]->GetGameObject().ActiveSelf());
}

} // namespace
