/*
 * Tests two ways of reusing scene objects. PoolObjects is a shared pool that keeps recycled
 * instances in queues by pool name, copies a template when the queue has nothing suitable and
 * calls hooks on spawn and recycle. Pooling is a list owned by its user that hands out free
 * objects and grows only if allowed. The fixture registers the test components and keeps templates
 * under an inactive holder, while a global log records the order of the hooks and the active state
 * each one sees.
 */
#include "ToolkitTestSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "toolkit/Pool/PoolExtension.h"
#include "toolkit/Pool/PoolObjects.h"
#include "toolkit/Pool/Pooling.h"
#include "toolkit/Pool/PoolingObject.h"
#include "toolkit/ToolkitTypes.h"

namespace OrvikExtension::test {

// Shared by all coins so that the order across instances is visible; the fixture empties it before
// each test.
engine::test::CallLog g_poolCalls;

// A pooled pickup that logs its hooks.
class TestCoin : public RecylableObject {
public:
    // The template sets 5, so a copy that shows 1 would have lost the template's value.
    int rewardValue = 1;
    void OnSpawn() override {
        RecylableObject::OnSpawn();
        // Logging the active state pins down the order: an instance is already active when OnSpawn
        // runs and already inactive when OnRecyle runs.
        g_poolCalls.push_back("spawn " + gameObject()->name() +
                              (gameObject()->activeSelf() ? " active" : " inactive"));
    }
    void OnRecyle() override {
        g_poolCalls.push_back("recycle " + gameObject()->name() +
                              (gameObject()->activeSelf() ? " active" : " inactive"));
    }
};
class OtherPooled : public RecylableObject {};

class Marker : public pooling::PoolingObject {
public:
    // Supplies the base of the names given to copies, which become Marker0, Marker1 and so on.
    std::string objectName() const override { return "Marker"; }
};

namespace {

class PoolTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        RegisterToolkitBaseTypes();
        auto& registry = engine::ComponentRegistry::Get();
        // Spawn gives nothing for a component type the registry does not know, so the test types
        // must be registered before any spawn.
        registry.Register<TestCoin, RecylableObject>("TestCoin").Field("rewardValue", &TestCoin::rewardValue);
        registry.Register<OtherPooled, RecylableObject>("OtherPooled");
        registry.Register<Marker>("Marker");
        g_poolCalls.clear();
        // A template as the resource store keeps them: under an inactive holder.
        holder = engine::GameObject::Create("[Templates]");
        // Keeps the templates inactive in the hierarchy without switching off their own active
        // flag, so copies placed outside the holder come up active.
        holder->SetActive(false);
        coinTemplate = engine::GameObject::Create("Coin", holder->transform())->AddComponent<TestCoin>();
        coinTemplate->rewardValue = 5;
        coinTemplate->transform()->SetLocalPosition({1, 2, 3});
    }
    PoolObjects* pool() { return PoolObjects::Ins(); }

    engine::GameObject* holder = nullptr;
    TestCoin* coinTemplate = nullptr;
};

TEST_F(PoolTest, EmptyQueuesMakeCopiesAndRecycledOnesAreReusedOldestFirst) {
    TestCoin* a = pool()->Spawn(coinTemplate);
    TestCoin* b = pool()->Spawn(coinTemplate);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (TestCoin* c : {a, b}) {
        // The template was given no pool name of its own; the copy ends up with the name of its
        // game object.
        EXPECT_EQ(c->poolName, "Coin");
        EXPECT_EQ(c->rewardValue, 5);  // a copy of the template's fields
        EXPECT_EQ(c->transform()->position(), engine::Vec3(1, 2, 3));
        EXPECT_EQ(c->transform()->parent(), nullptr);
        EXPECT_TRUE(c->gameObject()->activeInHierarchy());
        EXPECT_FALSE(c->IsInPool());
    }

    // b goes back before a, so b must also come out first: the pool is a queue, not a stack.
    b->Recyle();
    a->Recyle();
    EXPECT_TRUE(a->IsInPool());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool()->transform());
    EXPECT_EQ(pool()->CountInPool("Coin"), 2u);

    EXPECT_EQ(pool()->Spawn(coinTemplate), b);
    EXPECT_EQ(pool()->Spawn(coinTemplate), a);
    // Both recycled coins are out again, so this call finds an empty queue and has to make a new
    // copy.
    EXPECT_EQ(pool()->Spawn(coinTemplate)->gameObject()->name(), "Coin");  // a third copy
    EXPECT_EQ(g_poolCalls,
              (engine::test::CallLog{"spawn Coin active", "spawn Coin active", "recycle Coin inactive",
                                     "recycle Coin inactive", "spawn Coin active", "spawn Coin active",
                                     "spawn Coin active"}));
}

TEST_F(PoolTest, RecyclingTwiceQueuesOnceAndCallsOnRecyleOnce) {
    TestCoin* coin = pool()->Spawn(coinTemplate);
    coin->Recyle();
    coin->Recyle();
    // Destroying through the pool only returns the instance, and here it is already returned, so
    // nothing changes. The same coin is still handed out below.
    pool()->Destroy(coin);
    EXPECT_EQ(pool()->CountInPool("Coin"), 1u);
    EXPECT_EQ(g_poolCalls, (engine::test::CallLog{"spawn Coin active", "recycle Coin inactive"}));
    EXPECT_EQ(pool()->Spawn(coinTemplate), coin);
    // Had the coin been queued twice, this second spawn would hand out an instance that is already
    // in use.
    EXPECT_NE(pool()->Spawn(coinTemplate), coin);
}

TEST_F(PoolTest, SpawnOverloadsPlaceTheInstance) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    TestCoin* under = pool()->Spawn(coinTemplate, parent->transform());
    EXPECT_EQ(under->transform()->parent(), parent->transform());
    // Spawning under a parent puts the instance at the parent's origin and does not keep the
    // template's local position of (1, 2, 3).
    EXPECT_EQ(under->transform()->localPosition(), engine::Vec3(0.f));
    EXPECT_EQ(under->transform()->position(), engine::Vec3(10, 0, 0));

    TestCoin* at = pool()->Spawn(coinTemplate, engine::Vec3(4, 5, 6));
    EXPECT_EQ(at->transform()->position(), engine::Vec3(4, 5, 6));

    const engine::Quat turned = engine::EulerToQuat({0, 90, 0});
    TestCoin* posed = pool()->Spawn(coinTemplate, engine::Vec3(0, 1, 0), turned);
    EXPECT_EQ(posed->transform()->position(), engine::Vec3(0, 1, 0));
    // Rotations are compared by the angle between them, since a rotation that has passed through
    // float arithmetic need not match exactly.
    EXPECT_LT(engine::AngleBetween(posed->transform()->rotation(), turned), 0.01f);

    // Reused instances keep their parent and transform with the plain overload.
    posed->Recyle();
    TestCoin* again = pool()->Spawn(coinTemplate);
    EXPECT_EQ(again, posed);
    EXPECT_EQ(again->transform()->parent(), pool()->transform());
    EXPECT_EQ(again->transform()->position(), engine::Vec3(0, 1, 0));
}

TEST_F(PoolTest, AnAutoRecyclingInstanceReturnsAfterItsTimeOfGameTime) {
    coinTemplate->isAutoRecyle = true;
    coinTemplate->timeAutoRecyle = 2.f;
    Frames(1);
    TestCoin* coin = pool()->Spawn(coinTemplate);
    Frames(60);  // 1 s
    engine::Time::SetTimeScale(0.f);
    Frames(120);  // paused: game time stands still
    engine::Time::SetTimeScale(1.f);
    // 60 frames before the pause and 59 after it make 119, just short of the 120 frames in 2 s;
    // the 120 paused frames add nothing. Two more frames step over the limit without depending on
    // rounding.
    Frames(59);
    EXPECT_FALSE(coin->IsInPool());
    Frames(2);
    EXPECT_TRUE(coin->IsInPool());
    EXPECT_EQ(g_poolCalls, (engine::test::CallLog{"spawn Coin active", "recycle Coin inactive"}));

    // Each spawn starts its own wait; recycling by hand first leaves no stray recycle behind.
    EXPECT_EQ(pool()->Spawn(coinTemplate), coin);
    Frames(30);
    coin->Recyle();
    EXPECT_EQ(pool()->Spawn(coinTemplate), coin);
    // The first wait would have ended 90 frames after the respawn, as 30 of its 120 had passed.
    // Still being out after 100 frames proves that it was cancelled, and the new wait ends within
    // the 30 that follow.
    Frames(100);
    EXPECT_FALSE(coin->IsInPool());
    Frames(30);
    EXPECT_TRUE(coin->IsInPool());
}

TEST_F(PoolTest, DestroyedInstancesAndOtherTypesAreNotHandedOut) {
    TestCoin* a = pool()->Spawn(coinTemplate);
    TestCoin* b = pool()->Spawn(coinTemplate);
    a->Recyle();
    b->Recyle();
    engine::Object::Destroy(a->gameObject());
    Frames(1);
    // The destroyed coin was at the front of the queue and has to be passed over in favour of b.
    EXPECT_EQ(pool()->Spawn(coinTemplate), b);

    // Another template whose pool name is the same: its own type comes back, never a coin.
    auto* other = engine::GameObject::Create("Other", holder->transform())->AddComponent<OtherPooled>();
    other->SetPoolName("Coin");
    b->Recyle();
    // The "Coin" queue holds only b, which is a TestCoin, so a new OtherPooled is made. b must
    // stay queued, as the count and the last spawn confirm.
    OtherPooled* o = pool()->Spawn(other);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->poolName, "Coin");
    EXPECT_EQ(pool()->CountInPool("Coin"), 1u);
    EXPECT_EQ(pool()->Spawn(coinTemplate), b);
}

TEST_F(PoolTest, ATemplateOfAnUnregisteredTypeIsReportedAndGivesNothing) {
    // Local to the test, so no registration elsewhere can know the type.
    class Unregistered : public RecylableObject {};
    auto* bad = engine::GameObject::Create("Bad", holder->transform())->AddComponent<Unregistered>();
    errors.clear();
    EXPECT_EQ(pool()->Spawn(bad), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("'Bad'"), std::string::npos) << errors.back();
    // The cast gives the null a component type, which a bare nullptr would not let the compiler
    // deduce.
    EXPECT_EQ(pool()->Spawn(static_cast<TestCoin*>(nullptr)), nullptr);
}

TEST_F(PoolTest, PoolExtensionRecyclesInListOrderAndEmptiesTheList) {
    std::vector<TestCoin*> coins;
    for (int i = 0; i < 3; ++i) {
        coins.push_back(pool()->Spawn(coinTemplate));
        // Distinct object names make the recycle order readable in the log. The pool name is then
        // set to Coin explicitly, so that all three still go to one queue.
        coins.back()->gameObject()->SetName("Coin" + std::to_string(i));
        coins.back()->SetPoolName("Coin");
    }
    // Recycling empties the list it is given, so the pointers are kept here for the check
    // afterwards. The null added next must be skipped without a hook call.
    std::vector<TestCoin*> copy = coins;
    coins.push_back(nullptr);
    g_poolCalls.clear();
    PoolExtension::Recyle(coins);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(g_poolCalls, (engine::test::CallLog{"recycle Coin0 inactive", "recycle Coin1 inactive",
                                                  "recycle Coin2 inactive"}));
    for (TestCoin* c : copy) EXPECT_TRUE(c->IsInPool());

    std::vector<engine::WeakRef<TestCoin>> weak{pool()->Spawn(coinTemplate)};
    PoolExtension::Recyle(weak);
    EXPECT_TRUE(weak.empty());
    // Three coins were queued, one was taken out for the weak list and came back, so the count is
    // three again.
    EXPECT_EQ(pool()->CountInPool("Coin"), 3u);
}

TEST_F(PoolTest, PoolingCollectsFreeObjectsAndGivesNoneWhenFullAndNotGrowing) {
    engine::GameObject* markerTemplate = engine::GameObject::Create("MarkerTemplate", holder->transform());
    markerTemplate->AddComponent<Marker>();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->transform()->SetPosition({0, 10, 0});

    pooling::Pooling<Marker> markers;
    std::vector<std::string> created;
    // Subscribed before Initialize, because the callback fires while the copies are being made.
    engine::Connection c = markers.OnObjectCreationCallBack.Subscribe(
        [&](Marker* m) { created.push_back(m->gameObject()->name()); });
    markers.Initialize(2, markerTemplate, panel->transform(), engine::Vec3(1, 0, 0), false);
    EXPECT_EQ(created, (std::vector<std::string>{"Marker0", "Marker1"}));
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_FALSE(markers[0]->gameObject()->activeSelf());
    EXPECT_EQ(markers[0]->transform()->parent(), panel->transform());
    EXPECT_EQ(markers[0]->transform()->localPosition(), engine::Vec3(1, 0, 0));
    EXPECT_EQ(markers.GetAllWithState(false).size(), 2u);

    markers.createMoreIfNeeded = false;
    Marker* first = markers.Collect();
    // No parent is passed, so the marker stays under the panel, and with the last argument true
    // the position is local to it: (0, 10, 0) + (0, 2, 0) gives the (0, 12, 0) checked below. The
    // plain Collect instead uses the start position in world space.
    Marker* second = markers.Collect(nullptr, engine::Vec3(0, 2, 0), true);
    EXPECT_EQ(first, markers[0]);
    EXPECT_EQ(second, markers[1]);
    EXPECT_TRUE(first->isUsing());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->position(), engine::Vec3(1, 0, 0));  // world mStartPos
    EXPECT_EQ(second->transform()->position(), engine::Vec3(0, 12, 0));
    // Both markers are in use and growing is off, so the caller gets null and the list keeps its
    // size.
    EXPECT_EQ(markers.Collect(), nullptr);
    EXPECT_EQ(markers.size(), 2u);

    markers.Release(first);
    markers.Release(nullptr);
    EXPECT_EQ(markers.GetAllWithState(true), (std::vector<Marker*>{second}));
    // A released marker is free again and is preferred to making a new one.
    EXPECT_EQ(markers.Collect(), first);

    markers.createMoreIfNeeded = true;
    Marker* third = markers.Collect();
    ASSERT_NE(third, nullptr);
    // The number in the name carries on from the two existing objects.
    EXPECT_EQ(third->gameObject()->name(), "Marker2");
    EXPECT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers.GetAllWithState(true).size(), 3u);
}

TEST_F(PoolTest, PoolingAddsThePooledComponentWhenTheTemplateHasNone) {
    engine::GameObject* plain = engine::GameObject::Create("Plain", holder->transform());
    pooling::Pooling<Marker> markers;
    // The template has no Marker, so the pool must add one to the copy. Passing true creates the
    // object already in use, unlike the inactive ones above.
    markers.Initialize(1, plain, nullptr, true);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(markers[0]->isUsing());
    EXPECT_EQ(markers[0]->gameObject()->name(), "Marker0");
    // Initialising again without a count starts over with an empty list, so the earlier marker is
    // no longer tracked.
    markers.Initialize(plain, nullptr);
    EXPECT_EQ(markers.size(), 0u);
}

}  // namespace
}  // namespace OrvikExtension::test
