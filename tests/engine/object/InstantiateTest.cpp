/*
 * Checks that Instantiate makes a copy whose references point into the copy. Each test builds a
 * small tree, mostly in the template scene where components stay asleep, and copies it through its
 * root object or a component on it. References and bound callbacks aimed inside the tree must come
 * out aimed at the matching member of the copy, while those aimed outside stay as they are. The
 * remaining tests cover when a copy wakes: not under an inactive object, and at once when it is
 * made from a component that is being destroyed.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace
{

// Uses the implicit copy constructor, so its references are first copied as they stand; the second
// component type below sets them by hand.
struct Holder : engine::Component
{
    engine::Ref<engine::GameObject> Inside;
    engine::Ref<engine::GameObject> Outside;
    engine::Ref<Holder> Peer;
    // Mixes targets inside and outside the tree, so each element has to be remapped on its own.
    std::vector<engine::Ref<engine::GameObject>> List;
    int Value = 0;
};

TEST(InstantiateTest, RemapsReferencesInsideTheTreeAndKeepsOutsideOnes)
{
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    engine::GameObject& outside = scene.CreateGameObject("outside");
    engine.Scenes().FinishBuilding(scene);

    engine::GameObject& prefab = engine.Scenes().TemplateScene().CreateGameObject("building");
    engine::GameObject& piece = prefab.CreateChild("piece");
    piece.GetTransform().SetLocalPosition({1, 0, 0});
    Holder& rootHolder = prefab.AddComponent<Holder>();
    Holder& pieceHolder = piece.AddComponent<Holder>();
    rootHolder.Inside = &piece;
    rootHolder.Outside = &outside;
    rootHolder.Peer = &pieceHolder;
    // Includes the root itself, which must become the root of the copy.
    rootHolder.List = {&piece, &outside, &prefab};
    rootHolder.Value = 7;

    // Given a component, Instantiate copies the whole object it sits on, children included, and
    // returns the matching component of the copy.
    Holder& copy = engine.Instantiate(rootHolder, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    engine::GameObject& copyRoot = copy.GetGameObject();
    ASSERT_NE(&copyRoot, &prefab);
    engine::GameObject& copyPiece = copyRoot.GetTransform().GetChild(0).GetGameObject();

    EXPECT_EQ(copy.Value, 7);
    EXPECT_EQ(copy.Inside.Get(), &copyPiece);
    EXPECT_EQ(copy.Outside.Get(), &outside);
    EXPECT_EQ(copy.Peer.Get(), copyPiece.GetComponent<Holder>());
    ASSERT_EQ(copy.List.size(), 3u);
    EXPECT_EQ(copy.List[0].Get(), &copyPiece);
    EXPECT_EQ(copy.List[1].Get(), &outside);
    EXPECT_EQ(copy.List[2].Get(), &copyRoot);
    // The piece keeps its local offset of 1 under a root placed at 10, which gives 11.
    EXPECT_EQ(copyPiece.GetTransform().Position(), glm::vec3(11, 0, 0));
    // The template is untouched.
    EXPECT_EQ(rootHolder.Inside.Get(), &piece);
    // Components in the template scene stay asleep, while their copy wakes in the live scene.
    EXPECT_FALSE(rootHolder.IsAwake());
    EXPECT_TRUE(copy.IsAwake());
}

// Sets its references in its own copy constructor, each in a different way.
struct Wired : engine::Component
{
    engine::Ref<engine::GameObject> Assigned;
    engine::Ref<engine::GameObject> FromPointer;
    engine::Ref<Wired> FromReference;
    engine::Ref<engine::GameObject> Outside;
    engine::Action CallPeer;  // bound to another component of the tree
    engine::Action CallOwn;   // bound to this one
    engine::Action CallOuter; // bound to one outside the tree
    engine::Action CallByRef; // a lambda holding a Ref into the tree
    std::vector<engine::Action> Listeners;
    int Calls = 0;

    Wired() = default;
    // Dereferences other.FromReference, so that reference must be set on every component of this
    // type that gets copied. The body assigns the other members after construction, which gives
    // the remapping both constructed and assigned references to find.
    Wired(const Wired& other)
        : Component(other), FromPointer(other.FromPointer.Get()), FromReference(*other.FromReference)
    {
        Assigned = other.Assigned;
        Outside = other.Outside;
        CallPeer = other.CallPeer;
        CallOwn = other.CallOwn;
        CallOuter = other.CallOuter;
        CallByRef = other.CallByRef;
        Listeners = other.Listeners;
    }
    void Hit() { ++Calls; }
};

TEST(InstantiateTest, RemapsReferencesAndBoundCallbacksHoweverTheyWereCopied)
{
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    Wired& outer = scene.CreateGameObject("outside").AddComponent<Wired>();
    engine.Scenes().FinishBuilding(scene);

    engine::GameObject& prefab = engine.Scenes().TemplateScene().CreateGameObject("p");
    engine::GameObject& piece = prefab.CreateChild("piece");
    Wired& root = prefab.AddComponent<Wired>();
    Wired& peer = piece.AddComponent<Wired>();
    root.Assigned = &piece;
    root.FromPointer = &prefab;
    root.FromReference = &peer;
    root.Outside = &outer.GetGameObject();
    root.CallPeer = engine::Bind(&peer, &Wired::Hit);
    root.CallOwn = engine::Bind(&root, &Wired::Hit);
    root.CallOuter = engine::Bind(&outer, &Wired::Hit);
    // The reference is hidden inside the lambda's capture rather than being a member of the
    // component, and must still be turned to the copy.
    root.CallByRef = [target = engine::Ref<Wired>(&peer)]
    {
        if (target)
        {
            target->Hit();
        }
    };
    root.Listeners = {engine::Bind(&peer, &Wired::Hit), engine::Bind(&root, &Wired::Hit)};
    // Needed because the peer is copied along with the root and its copy constructor dereferences
    // this. It also makes the two components refer to each other, so one of them is copied before
    // its target.
    peer.FromReference = &root;

    Wired& copy = engine.Instantiate(root);
    engine::GameObject& copyRoot = copy.GetGameObject();
    engine::GameObject& copyPiece = copyRoot.GetTransform().GetChild(0).GetGameObject();
    Wired& copyPeer = *copyPiece.GetComponent<Wired>();

    EXPECT_EQ(copy.Assigned.Get(), &copyPiece);
    EXPECT_EQ(copy.FromPointer.Get(), &copyRoot);
    EXPECT_EQ(copy.FromReference.Get(), &copyPeer);
    EXPECT_EQ(copyPeer.FromReference.Get(), &copy);
    EXPECT_EQ(copy.Outside.Get(), &outer.GetGameObject());

    copy.CallPeer();
    copy.CallOwn();
    copy.CallOuter();
    copy.CallByRef();
    for (const engine::Action& listener : copy.Listeners)
    {
        listener();
    }
    // Three calls reach the copied peer: CallPeer, the lambda, and the first listener. The copy
    // itself gets two, from CallOwn and the second listener.
    EXPECT_EQ(copyPeer.Calls, 3);
    EXPECT_EQ(copy.Calls, 2);
    EXPECT_EQ(outer.Calls, 1);
    EXPECT_EQ(peer.Calls + root.Calls, 0) << "the template is never called";
    EXPECT_EQ(copy.CallOwn, engine::Bind(&copy, &Wired::Hit)) << "it unsubscribes like a fresh binding";
    // The template's own references are untouched.
    EXPECT_EQ(root.Assigned.Get(), &piece);
    EXPECT_EQ(root.CallPeer, engine::Bind(&peer, &Wired::Hit));
}

TEST(InstantiateTest, KeepsInactiveChildrenAsleep)
{
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    engine.Scenes().FinishBuilding(scene);
    engine::GameObject& prefab = engine.Scenes().TemplateScene().CreateGameObject("p");
    engine::GameObject& child = prefab.CreateChild("off");
    // Switched off before the component is added, so the copy has to carry over the child's own
    // flag.
    child.SetActive(false);
    child.AddComponent<Holder>();

    engine::GameObject& copy = engine.Instantiate(prefab);
    engine::GameObject& copyChild = copy.GetTransform().GetChild(0).GetGameObject();
    EXPECT_FALSE(copyChild.ActiveInHierarchy());
    EXPECT_FALSE(copyChild.GetComponent<Holder>()->IsAwake());
    // Waking was only put off: the copied component awakes as soon as its object becomes active.
    copyChild.SetActive(true);
    EXPECT_TRUE(copyChild.GetComponent<Holder>()->IsAwake());
}

TEST(InstantiateTest, CopiesAComponentFromItsOwnOnDestroy)
{
    // Respawns itself as it goes: the copy of the dying component is a live one.
    struct Respawner : engine::Component
    {
        // Null means no copy is wanted. Otherwise it points to a slot outside the component, which
        // is filled only while it is still empty.
        Respawner** Copy = nullptr;
        void OnDestroy() override
        {
            if (Copy != nullptr && *Copy == nullptr)
            {
                *Copy = &engine::Engine::Current().Instantiate(*this);
            }
        }
    };
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    engine::GameObject& object = scene.CreateGameObject("o");
    object.AddComponent<Holder>();
    Respawner& original = object.AddComponent<Respawner>();
    engine.Scenes().FinishBuilding(scene);
    Respawner* copy = nullptr;
    original.Copy = &copy;

    // Deferred, so OnDestroy and the copy made in it happen during the next frame.
    engine.Destroy(object);
    driver.Frames(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsAwake());
    // The copy lands in the scene of the dying object, not in the template scene.
    EXPECT_EQ(copy->GetGameObject().GetScene(), &scene);
}

} // namespace
