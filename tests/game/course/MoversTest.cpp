// Movers with the real character: lifts and ships carrying it, their resets, moving zones that
// release it where it stands, patrol loops, springs and spring bombs.
#include "engine/core/Time.h"
#include "game/course/LiftC2.h"
#include "game/course/MoveObjectParkour.h"
#include "game/course/ShipC2.h"
#include "game/course/SpringBombC2.h"
#include "game/course/SpringC2.h"
#include "game/course/TransportReseterC2.h"
#include "tests/game/course/CourseTestSupport.h"

namespace course::test {
namespace {

class MoversTest : public CourseTest {
protected:
    /// The character's position in the carrier's space: constant while it rides without sliding.
    static Vec3 OnDeck(const PlayerW* p, const engine::Transform* carrier) {
        return carrier->InverseTransformPoint(p->transform()->position());
    }
};

TEST_F(MoversTest, LiftCarriesTheCharacterAndWaitsAtTheTop) {
    GameObject* rig = Place("Prefabs/Course/Lift", {0, 0, 0});
    auto* lift = rig->GetComponentInChildren<LiftC2>();
    engine::Transform* deck = lift->transform();
    MakePlayer({0.5f, 0.6f, 0.3f});
    ASSERT_GE(FramesUntil([&] { return lift->isMoved; }, 60), 0);
    EXPECT_FALSE(lift->guide->activeSelf());
    Frames(2);
    ASSERT_EQ(player->transform()->parent(), deck) << "the lift's zone carries the character";
    // It came down onto the deck as the lift started: let it settle.
    ASSERT_GE(FramesUntil([&] { return player->IsGrounded(); }, 60), 0);
    Frames(5);

    // Riding: the character keeps its place on the deck every frame (no sliding, no jitter).
    const Vec3 start = OnDeck(player, deck);
    float maxDrift = 0.f;
    for (int i = 0; i < 60 * 3; ++i) {
        Frames(1);
        maxDrift = std::max(maxDrift, glm::length(OnDeck(player, deck) - start));
    }
    EXPECT_LT(maxDrift, 0.02f);
    Seconds(0.5);
    EXPECT_NEAR(deck->position().y, 6.f, 1e-4f) << "arrived";
    EXPECT_NEAR(Feet().y, 6.15f, 0.1f);
    EXPECT_NEAR(Feet().x, 0.5f, 0.02f);
    EXPECT_NEAR(Feet().z, 0.3f, 0.02f);
    Seconds(1);
    EXPECT_NEAR(deck->position().y, 6.f, 1e-4f) << "a lift stays at its destination";
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(MoversTest, LiftGoesBackOnAResetTriggerAndOnRevive) {
    GameObject* rig = Place("Prefabs/Course/Lift", {0, 0, 0});
    auto* lift = rig->GetComponentInChildren<LiftC2>();
    GameObject* reseter = Box("Reseter", {10, 0.f, 0}, {2, 2, 2}, true);
    With<TransportReseterC2>(reseter, [&](TransportReseterC2& r) { r.transporter = lift; });
    Box("Floor", {10, -1, 0}, {6, 1, 6});

    for (const char* how : {"reset trigger", "revive"}) {
        SCOPED_TRACE(how);
        MakePlayer({0, 0.6f, 0});
        ASSERT_GE(FramesUntil([&] { return lift->isMoved; }, 60), 0);
        Seconds(1);
        EXPECT_GT(lift->transform()->position().y, 1.f);
        if (std::string(how) == "revive") {
            player->Revive();
            player->SetPosition(Vec3(10, -1, 4), engine::IdentityQuat());
        } else {
            player->SetPosition(Vec3(10, -1, 0), engine::IdentityQuat());
        }
        Frames(3);
        EXPECT_FALSE(lift->isMoved);
        EXPECT_TRUE(lift->guide->activeSelf());
        EXPECT_NEAR(lift->transform()->position().y, 0.f, 1e-5f);
        Seconds(1);
        EXPECT_NEAR(lift->transform()->position().y, 0.f, 1e-5f) << "the travel was stopped, not completed";
        engine::Object::Destroy(player->gameObject());
        Frames(1);
    }
}

TEST_F(MoversTest, ShipSailsItsRouteOnceAndReviveBringsItBack) {
    GameObject* rig = Place("Prefabs/Course/Ship", {0, 0, 0});
    auto* ship = rig->GetComponentInChildren<ShipC2>();
    // A route with a turn: 0 -> (0,0,6) -> (6,0,6), the first point facing +Z.
    engine::Transform* route = ship->movePointParent;
    ASSERT_EQ(ship->movePoints.size(), 2u);
    GameObject* third = GameObject::Create("Point 2", route);
    third->transform()->SetLocalPosition({6, 0, 6});
    ship->movePoints[1]->SetLocalPosition({0, 0, 6});
    ship->movePoints.push_back(third->transform());
    ship->speed = 4.f;
    MakePlayer({0, 0.6f, 0});
    ASSERT_GE(FramesUntil([&] { return ship->isMoved; }, 60), 0);
    EXPECT_FALSE(ship->_collider->enabled()) << "the start trigger is off while it sails";
    Frames(2);
    ASSERT_EQ(player->transform()->parent()->parent(), ship->transform())
        << "the deck's zone carries the character";

    Seconds(2.0);  // 8 units along: past the corner, turning towards the last point
    const Vec3 midway = ship->transform()->position();
    EXPECT_NEAR(midway.z, 6.f, 0.1f);
    EXPECT_GT(midway.x, 1.f);
    const Vec3 heading = ship->transform()->forward();
    EXPECT_GT(heading.x, 0.3f) << "it turns towards the next point";

    // The revive while it is under way: back at the first point, heading for its rotation.
    player->Revive();
    player->SetPosition(Vec3(20, 2, 0), engine::IdentityQuat());
    EXPECT_FALSE(ship->isMoved);
    EXPECT_TRUE(ship->_collider->enabled());
    EXPECT_NEAR(glm::length(ship->transform()->position() - Vec3(0, 0, 0)), 0.f, 1e-5f);
    Seconds(2.0);
    EXPECT_NEAR(glm::length(ship->transform()->position() - Vec3(0, 0, 0)), 0.f, 1e-5f)
        << "the route was stopped";
    EXPECT_GT(ship->transform()->forward().z, 0.99f) << "turned back to the first point's rotation";
}

TEST_F(MoversTest, ShipIgnoresItsStartTriggerOnceUnderWay) {
    GameObject* rig = Place("Prefabs/Course/Ship", {0, 0, 0});
    auto* ship = rig->GetComponentInChildren<ShipC2>();
    MakePlayer({0, 0.6f, 0});
    ASSERT_GE(FramesUntil([&] { return ship->isMoved; }, 60), 0);
    // Off the deck and back onto it while it sails: the route goes on, it does not start over.
    player->SetPosition(Vec3(20, 2, 0), engine::IdentityQuat());
    Seconds(0.5);
    const float sailed = ship->transform()->position().z;
    EXPECT_GT(sailed, 0.5f);
    player->SetPosition(ship->transform()->position() + Vec3(0, 0.6f, 0), engine::IdentityQuat());
    Seconds(0.5);
    EXPECT_GT(ship->transform()->position().z, sailed);
    EXPECT_TRUE(ship->isMoved);
}

TEST_F(MoversTest, MovingZoneReleasesTheCharacterAtItsWorldPosition) {
    GameObject* rig = Place("Prefabs/Course/MovingPlatform", {0, 0, 0});
    auto* patrol = rig->GetComponentInChildren<MoveObjectParkour>();
    patrol->timeMove = 2.f;
    Box("Landing", {6, 0.15f, 4.5f}, {4, 0.3f, 6});
    MakePlayer({0, 0.6f, 0});
    Seconds(1.0);
    engine::Transform* deck = patrol->transform();
    ASSERT_EQ(player->transform()->parent(), deck);
    const Vec3 onDeck = OnDeck(player, deck);
    Seconds(0.5);
    EXPECT_LT(glm::length(OnDeck(player, deck) - onDeck), 0.02f) << "carried without sliding";

    // Walk off forwards (+Z) onto the landing: released where it stands, no jump in position.
    ASSERT_GE(FramesUntil([&] { return deck->position().x > 5.5f; }, 120), 0);
    Vec3 last = Feet();
    float maxStep = 0.f;
    for (int i = 0; i < 60 && player->transform()->parent() == deck; ++i) {
        Walk({0, 1}, 1);
        maxStep = std::max(maxStep, glm::length(Feet() - last));
        last = Feet();
    }
    ASSERT_EQ(player->transform()->parent(), gameplay->transform()) << "released under the gameplay manager";
    Walk({0, 1}, 1);
    EXPECT_LT(glm::length(Feet() - last), 0.2f) << "released at its world position";
    EXPECT_LT(maxStep, 0.2f);
    const Vec3 released = Feet();
    Seconds(1.0);
    EXPECT_LT(glm::length(Feet() - released), 0.05f) << "no longer carried";
}

TEST_F(MoversTest, PatrolLoops) {
    // A (0,0,0) -> B (4,0,0) -> C (4,0,3), 10 units a second both: closed with restart loops
    // (A B C A, 12 units, back at A before each restart) and yoyo (A B C, 7 units, back and
    // forth, turning about at the ends with lookAtTarget).
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    b->transform()->SetPosition({4, 0, 0});
    c->transform()->SetPosition({4, 0, 3});
    auto make = [&](bool closed, engine::tween::LoopType loop, float seconds) {
        return With<MoveObjectParkour>(GameObject::Create("Patrol"), [&](MoveObjectParkour& m) {
            m.points = {a->transform(), b->transform(), c->transform()};
            m.timeMove = seconds;
            m.closedPath = closed;
            m.loopType = loop;
            m.lookAtTarget = true;
            m.rotationSpeed = 30.f;
        });
    };
    MoveObjectParkour* closed = make(true, engine::tween::LoopType::Restart, 1.2f);
    MoveObjectParkour* yoyo = make(false, engine::tween::LoopType::Yoyo, 0.7f);
    Frames(1);
    ASSERT_EQ(closed->path().size(), 4u);

    struct Sample {
        double at;
        Vec3 closed;
        Vec3 yoyo;
    };
    const Sample samples[] = {
        {0.3, {3, 0, 0}, {3, 0, 0}}, {0.6, {4, 0, 2}, {4, 0, 2}}, {1.0, {1.6f, 0, 1.2f}, {4, 0, 0}},
        {1.2, {0, 0, 0}, {2, 0, 0}}, {1.5, {3, 0, 0}, {1, 0, 0}}, {2.4, {0, 0, 0}, {4, 0, 0}},
    };
    double now = 1.0 / 60.0;
    for (const Sample& s : samples) {
        Seconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_LT(glm::length(closed->transform()->position() - s.closed), 0.05f);
        EXPECT_LT(glm::length(yoyo->transform()->position() - s.yoyo), 0.05f);
    }
    // Heading out from A again (at 2.8) the yoyo faces B (+X)...
    Seconds(2.95 - now);
    EXPECT_FALSE(yoyo->tempDir);
    EXPECT_GT(yoyo->transform()->forward().x, 0.9f);
    // ...and just after it reaches C (at 3.5) it has turned about to face B (-Z).
    Seconds(3.65 - 2.95);
    EXPECT_TRUE(yoyo->tempDir);
    EXPECT_LT(yoyo->transform()->forward().z, -0.9f);
}

TEST_F(MoversTest, SpringsThrowEveryTimeAndNeverGround) {
    GameObject* springObject = Place("Prefabs/Course/Spring", {0, 0, 0});
    auto* spring = springObject->GetComponent<SpringC2>();
    MakePlayer({0, 2.f, 0});
    int throws = 0;
    bool wasRising = false;
    bool everGrounded = false;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        const bool rising = player->CharVelocity().y > 0.f;
        if (rising && !wasRising) {
            ++throws;
            EXPECT_NEAR(player->CharVelocity().y, spring->force, spring->force * 0.1f);
        }
        wasRising = rising;
        everGrounded |= player->IsGrounded();
    }
    EXPECT_GE(throws, 3) << "thrown every time it comes down on the spring";
    EXPECT_FALSE(everGrounded);
}

TEST_F(MoversTest, SpringBombThrowsOnceAndComesBackOnRevive) {
    GameObject* bomb = Place("Prefabs/Course/SpringBomb", {0, 0, 0});
    Box("Floor", {0, -0.7f, 0}, {10, 1, 10});
    MakePlayer({0, 1.5f, 0});
    ASSERT_GE(FramesUntil([&] { return !bomb->activeSelf(); }, 120), 0);
    EXPECT_GT(player->CharVelocity().y, 10.f) << "thrown";
    EXPECT_NE(scene.Find("Explosion"), nullptr);
    Seconds(3.0);
    EXPECT_TRUE(player->IsGrounded()) << "landed on the floor where the bomb was";
    player->Revive();
    EXPECT_TRUE(bomb->activeSelf());
}

}  // namespace
}  // namespace course::test
