// Grounds and traps with the real character: each ground's contract under the feet, traps and
// hidden traps, and what the character's revive puts back.
#include <memory>

#include "engine/render/Material.h"
#include "game/course/DisableObjectGround.h"
#include "game/course/DisapearGround.h"
#include "game/course/GlassC2.h"
#include "game/course/HiddenTrap.h"
#include "game/course/HoleCheckC2.h"
#include "game/course/Trap.h"
#include "game/course/TrapGround.h"
#include "services/analytics/FirebaseLogger.h"
#include "services/sdk/IAnalyticsService.h"
#include "tests/game/course/CourseTestSupport.h"

namespace course::test {
namespace {

class GroundsTest : public CourseTest {};

TEST_F(GroundsTest, KillingGroundsKillUnlessShielded) {
    struct Case {
        const char* prefab;
        bool shielded;
        bool alive;
    };
    for (const Case c :
         {Case{"Prefabs/Course/TrapGround", false, false}, Case{"Prefabs/Course/TrapGround", true, true},
          Case{"Prefabs/Course/DeadlyStream", false, false},
          Case{"Prefabs/Course/DeadlyStream", true, true}}) {
        SCOPED_TRACE(std::string(c.prefab) + (c.shielded ? " shielded" : ""));
        // Placed at y = -0.25 so that its surface lies at about y = 0, the height the shielded
        // character's feet are checked against.
        GameObject* ground = Place(c.prefab, {0, -0.25f, 0});
        MakePlayer({0, 0.6f, 0});
        Frames(1);  // the character starts unshielded
        // The shield is set after that first frame, so the character's own start cannot come later
        // and clear it.
        player->ToggleShield(c.shielded);
        Seconds(1.0);
        EXPECT_EQ(player->IsAlive(), c.alive);
        // A killing ground never grounds a character it kills; a shielded one stands on it.
        EXPECT_EQ(player->IsGrounded(), c.alive);
        if (c.alive) {
            EXPECT_NEAR(Feet().y, 0.0f, 0.1f);
        }
        // The four cases share one scene, so the character and the ground are removed and a frame
        // is run before the next pair goes to the same spot.
        engine::Object::Destroy(player->gameObject());
        engine::Object::Destroy(ground);
        Frames(1);
    }
}

TEST_F(GroundsTest, VanishingGroundGoesOnFirstContactAndComesBackOnRevive) {
    GameObject* ground = Place("Prefabs/Course/DisapearGround", {0, -0.25f, 0});
    // Box is given the height of the top face, not of the centre: this one is 1 unit thick, is
    // given y = -6, and the feet are expected to rest at -6.
    Box("Floor below", {0, -6, 0}, {10, 1, 10});
    MakePlayer({0, 0.6f, 0});
    // The first ground check on it hides it; the character is never grounded by it.
    const int frames = FramesUntil([&] { return !ground->activeSelf(); }, 120);
    // FramesUntil gives a negative number when the condition does not come true within the limit,
    // here 120 frames or 2 seconds. 0 is a valid result, hence GE and not GT.
    ASSERT_GE(frames, 0);
    EXPECT_FALSE(player->IsGrounded());
    EXPECT_NE(scene.Find("Poof"), nullptr) << "the vanishing effect is spawned";
    Seconds(1.5);
    EXPECT_NEAR(Feet().y, -6.f, 0.1f) << "the character fell through to the floor below";

    player->Revive();
    // No death is set up and no frame is run in between: the Revive call alone has to bring the
    // ground back before it returns.
    EXPECT_TRUE(ground->activeSelf());
    // The streamed part of a gtest check is evaluated only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GroundsTest, GlassFadesForItsTimeThenBreaksAndIsWholeAfterRevive) {
    GameObject* pane = Place("Prefabs/Course/GlassPane", {0, -0.1f, 0});
    auto* glass = pane->GetComponent<GlassC2>();
    Box("Floor below", {0, -6, 0}, {10, 1, 10});
    MakePlayer({0, 0.4f, 0});
    // isBroken turns true while the pane is still active, so it marks the start of the fade. The
    // pane becoming inactive marks its end.
    ASSERT_GE(FramesUntil([&] { return glass->isBroken; }, 120), 0);
    const double fadeStart = engine::Time::time();
    // The same material is read during the fade and again after the revive, where its alpha has to
    // be back at 1.
    engine::Material* mat = glass->_renderer->material();

    // While it fades the character stands on it and the alpha falls.
    Frames(9);
    EXPECT_TRUE(pane->activeSelf());
    EXPECT_TRUE(player->IsGrounded());
    // Nine frames are 0.15 s into the fade. The wide band from 0.2 to 0.8 asks only that the fade
    // is well under way and not finished, without fixing its exact curve.
    const float midAlpha = mat->GetColor(engine::Material::kBaseColor).a;
    EXPECT_GT(midAlpha, 0.2f);
    EXPECT_LT(midAlpha, 0.8f);

    ASSERT_GE(FramesUntil([&] { return !pane->activeSelf(); }, 60), 0);
    // Start and end are both noticed only at frame boundaries, so the measured time may differ
    // from timeFade by up to two frames, about 0.033 s.
    EXPECT_NEAR(engine::Time::time() - fadeStart, glass->timeFade, 2.0 / 60.0);
    EXPECT_NE(scene.Find("GlassShards"), nullptr);
    Seconds(1.5);
    EXPECT_LT(Feet().y, -5.f) << "the character fell when the pane broke";

    player->Revive();
    EXPECT_TRUE(pane->activeSelf());
    EXPECT_FALSE(glass->isBroken);
    EXPECT_FLOAT_EQ(mat->GetColor(engine::Material::kBaseColor).a, 1.f);
}

TEST_F(GroundsTest, ReviveDuringTheFadeStopsIt) {
    GameObject* pane = Place("Prefabs/Course/GlassPane", {0, -0.1f, 0});
    auto* glass = pane->GetComponent<GlassC2>();
    MakePlayer({0, 0.4f, 0});
    ASSERT_GE(FramesUntil([&] { return glass->isBroken; }, 120), 0);
    // Six frames are 0.1 s, still inside the fade: the test above finds the pane active after
    // nine.
    Frames(6);
    // Revived and moved off the pane, as a replay from the checkpoint does.
    player->Revive();
    // Left on the pane, the character would touch it again and start a new fade, and the checks
    // below could not tell that from the old one running on.
    player->SetPosition(Vec3(20, 5, 0), engine::IdentityQuat());
    Seconds(1.0);
    EXPECT_TRUE(pane->activeSelf()) << "the old fade must not break the revived pane";
    EXPECT_FALSE(glass->isBroken);
    EXPECT_FLOAT_EQ(glass->_renderer->material()->GetColor(engine::Material::kBaseColor).a, 1.f);
}

TEST_F(GroundsTest, ChainOfThreeGrounds) {
    // A -> B -> C; only A starts activated, C has no next ground so it can never be activated.
    GameObject* a = Box("A", {0, 0, 0}, {3, 0.5f, 3});
    // The boxes are 3 wide and 4 apart, which leaves a gap of 1 between neighbours (x 1.5 to 2.5
    // here), so the character touches one ground at a time.
    GameObject* b = Box("B", {4, 0, 0}, {3, 0.5f, 3});
    GameObject* c = Box("C", {8, 0, 0}, {3, 0.5f, 3});
    GameObject* doorA = Box("Door A", {0, 3, 8}, {1, 1, 1});
    GameObject* doorB = Box("Door B", {4, 3, 8}, {1, 1, 1});
    GameObject* doorC = Box("Door C", {8, 3, 8}, {1, 1, 1});
    GameObject* markA = GameObject::Create("Marker A");
    GameObject* markB = GameObject::Create("Marker B");
    // The chain is built from its end, because B needs the pointer to C for nextGround and A needs
    // the one to B.
    auto* groundC = With<DisableObjectGround>(c, [&](DisableObjectGround& g) { g.target = doorC; });
    auto* groundB = With<DisableObjectGround>(b, [&](DisableObjectGround& g) {
        g.target = doorB;
        g.nextGround = groundC;
        g.effect = markB;
    });
    auto* groundA = With<DisableObjectGround>(a, [&](DisableObjectGround& g) {
        g.target = doorA;
        g.nextGround = groundB;
        g.effect = markA;
        g.defaultActive = true;
    });
    MakePlayer({0, 0.3f, 0});
    Seconds(0.5);
    // One contact passes the activation on by a single link: A turns off and hides its door and
    // marker, while B and its marker turn on. B's own door goes only once the character stands on
    // B.
    EXPECT_FALSE(groundA->IsActivated());
    EXPECT_FALSE(doorA->activeSelf());
    EXPECT_FALSE(markA->activeSelf());
    EXPECT_TRUE(groundB->IsActivated());
    EXPECT_TRUE(markB->activeSelf());
    EXPECT_TRUE(player->IsGrounded()) << "a chain ground is a floor";

    player->SetPosition(Vec3(4, 0.3f, 0), engine::IdentityQuat());
    Seconds(0.5);
    EXPECT_FALSE(doorB->activeSelf());
    EXPECT_FALSE(groundB->IsActivated());
    EXPECT_FALSE(groundC->IsActivated()) << "the chain ends at the last ground with a next one";

    player->SetPosition(Vec3(8, 0.3f, 0), engine::IdentityQuat());
    Seconds(0.5);
    EXPECT_TRUE(doorC->activeSelf()) << "an inactive ground does nothing";

    // A revive sets the chain back to its start.
    player->Revive();
    // The character is still over C, 8 units from A, so A is not stepped on again before these
    // checks. Both doors have to return too, though they were hidden by different grounds.
    EXPECT_TRUE(groundA->IsActivated());
    EXPECT_TRUE(markA->activeSelf());
    EXPECT_FALSE(groundB->IsActivated());
    EXPECT_FALSE(markB->activeSelf());
    EXPECT_TRUE(doorA->activeSelf());
    EXPECT_TRUE(doorB->activeSelf());
}

class TrapsTest : public CourseTest {};

TEST_F(TrapsTest, SpikesKillAndSpawnTheirEffectAtTheCharacter) {
    Box("Floor", {0, 0, 0}, {20, 1, 20});
    GameObject* spikes = Place("Prefabs/Course/Spikes", {3, 0, 0});
    MakePlayer({0, 0, 0});
    Seconds(0.2);
    // The direction is given as (x, z), so {1, 0} walks along +X towards the spikes at x = 3.
    Walk({1, 0}, 50);
    EXPECT_FALSE(player->IsAlive());
    GameObject* hit = scene.Find("TrapHit");
    ASSERT_NE(hit, nullptr);
    EXPECT_LT(glm::length(hit->transform()->position() - Feet()), 1.5f) << "the effect is at the character";
    // With the prefab's own settings the trap stays after a hit. The next test turns on
    // disapearAfterAffect to get the opposite.
    EXPECT_TRUE(spikes->activeSelf());
}

TEST_F(TrapsTest, ShieldedCharacterHidesAVanishingTrapUntilRevive) {
    Box("Floor", {0, 0, 0}, {20, 1, 20});
    GameObject* spikes = Place("Prefabs/Course/Spikes", {3, 0, 0});
    Trap* trap = spikes->GetComponent<Trap>();
    // Both flags are changed before the character exists, so no hit can have used the prefab's
    // values.
    trap->disapearAfterAffect = true;
    trap->spawnEffectAtPlayer = false;
    MakePlayer({0, 0, 0});
    Frames(1);  // the character starts unshielded
    player->ToggleShield(true);
    Seconds(0.2);
    Walk({1, 0}, 40);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FALSE(spikes->activeSelf()) << "hidden after it hit, even without a death";
    GameObject* hit = scene.Find("TrapHit");
    ASSERT_NE(hit, nullptr);
    // With spawnEffectAtPlayer off the effect has to sit on the trap's own position, so the
    // tolerance is 0.01 instead of the 1.5 allowed around the character above.
    EXPECT_LT(glm::length(hit->transform()->position() - Vec3(3, 0, 0)), 0.01f)
        << "the effect is at the trap";

    player->Revive();
    EXPECT_TRUE(spikes->activeSelf());
}

TEST_F(TrapsTest, HiddenTrapShowsItselfWhenItFires) {
    struct Case {
        bool isActive;
        bool shown;
        bool alive;
    };
    // Both cases walk the same path over the same trap. With isActive off it neither shows its
    // effect nor kills, so the character passes it alive.
    for (const Case c : {Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(c.isActive ? "active" : "inactive");
        GameObject* floor = Box("Floor", {0, 0, 0}, {20, 1, 20});
        GameObject* trapObject = Place("Prefabs/Course/HiddenSpikes", {3, 0, 0});
        auto* trap = trapObject->GetComponent<HiddenTrap>();
        trap->isActive = c.isActive;
        MakePlayer({0, 0, 0});
        // The effect is checked after the trap has had frames to start in, and before the walk, so
        // a later change can only come from the contact.
        Frames(2);
        EXPECT_FALSE(trap->effect->activeSelf()) << "hidden at start";
        Walk({1, 0}, 50);
        EXPECT_EQ(trap->effect->activeSelf(), c.shown);
        EXPECT_EQ(player->IsAlive(), c.alive);
        // The floor goes as well, since the next case places all three again at the same
        // coordinates.
        for (GameObject* go : {floor, trapObject, player->gameObject()}) engine::Object::Destroy(go);
        Frames(1);
    }
}

// The analytics service behind the game's logger, keeping every event it is sent.
class KeptAnalytics : public API::Sdk::IAnalyticsService {
public:
    struct Sent {
        std::string name;
        std::vector<API::Sdk::EventParameter> params;
    };
    // Not owned. LogEvent uses it without a null check, so it must be set before the service is
    // installed, and the vector must outlive the service's use.
    std::vector<Sent>* sent = nullptr;
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetSessionTimeoutDuration(double) override {}
    void LogEvent(const std::string& name, const std::vector<API::Sdk::EventParameter>& params) override {
        sent->push_back({name, params});
    }
};

class HoleTest : public CourseTest {
protected:
    void SetUp() override {
        CourseTest::SetUp();
        auto service = std::make_unique<KeptAnalytics>();
        // Set while the pointer is still held here, because Install takes over the ownership on
        // the next line.
        service->sent = &sent;
        API::Sdk::AnalyticsService::Install(std::move(service));
        GameObject* go = GameObject::Create("Analytics");
        // The logger is added to an inactive object so that holdTimeout is already 0 when the
        // object becomes active. The service is installed by then as well.
        go->SetActive(false);
        // Nothing waits for remote configuration here: events go out as they are logged.
        go->AddComponent<API::LogEvent::FirebaseLogger>()->holdTimeout = 0.f;
        go->SetActive(true);
    }
    // The base teardown runs while the service is still installed. The service is then replaced by
    // null before the vector it writes to is destroyed with the fixture.
    void TearDown() override {
        CourseTest::TearDown();
        API::Sdk::AnalyticsService::Install(nullptr);
    }
    // The pointers lead into sent, and a later event can make that vector reallocate. Use the
    // result at once and call again after more frames, as the test below does.
    std::vector<const KeptAnalytics::Sent*> Falls() const {
        std::vector<const KeptAnalytics::Sent*> out;
        for (const auto& e : sent)
            if (e.name == "fall_into_hole") out.push_back(&e);
        return out;
    }
    std::vector<KeptAnalytics::Sent> sent;
};

TEST_F(HoleTest, FallingInLogsOneEventUntilTheCharacterLeavesAndFallsAgain) {
    // A ledge beside a hole whose detector sits over a floor far below, as the lands have it.
    Box("Ledge", {0, 0, 0}, {4, 1, 4});
    // The ledge covers x from -2 to 2 and the pit floor x from 2 to 10, so walking off along +X
    // drops the character straight over the pit.
    Box("Pit floor", {6, -8, 0}, {8, 1, 8});
    Place("Prefabs/Course/HoleCheck", {6, -7, 0});
    MakePlayer({0, 0, 0});
    Seconds(0.3);
    EXPECT_TRUE(Falls().empty()) << "standing beside the hole logs nothing";

    Walk({1, 0}, 40);
    Seconds(1.5);
    ASSERT_NEAR(Feet().y, -8.f, 0.1f) << "the character lies on the pit floor, inside the detector";
    // Asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(Falls().size(), 1u);
    EXPECT_TRUE(Falls()[0]->params.empty()) << "the event has no parameters";
    EXPECT_TRUE(player->IsAlive()) << "the detector only reports";

    // Standing in the detector, or a revive there, does not repeat it.
    Seconds(1.0);
    player->Revive();
    Seconds(0.5);
    EXPECT_EQ(Falls().size(), 1u);

    // Only leaving the detector re-arms it: back on the ledge, then down again.
    player->SetPosition(Vec3(0, 0, 0), engine::IdentityQuat());
    Seconds(0.3);
    // Leaving the detector logs nothing by itself; the count goes up only with the second fall.
    EXPECT_EQ(Falls().size(), 1u);
    Walk({1, 0}, 40);
    Seconds(1.5);
    EXPECT_EQ(Falls().size(), 2u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace course::test
