// Trigger enter/stay/exit sequences, logged callback by callback and compared with what should
// happen, step by step.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <functional>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

using PhysicsTriggers = PhysicsTest;

// The basic sequence: nothing while apart, enter on the first step that finds the overlap, stay on
// the next, exit once on the first step after leaving, then silence. Both sides are told, and the
// zone, created first, hears each event before the ball.
TEST_F(PhysicsTriggers, MovingInStayingAndMovingOut) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
    auto* ball = Sphere("Ball", {-5, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    ball->transform()->SetPosition({0, 0, 0});
    Step();
    Step();
    ball->transform()->SetPosition({5, 0, 0});
    Step();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step",                                        //
                            "-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- step", "Zone stay Ball", "Ball stay Zone",    //
                            "-- step", "Zone exit Ball", "Ball exit Zone",    //
                            "-- step"}));
}

// The frame loop runs the steps itself here, so the log holds callbacks without step markers.
TEST_F(PhysicsTriggers, FrameLoopRunsAStepPerFixedStep) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    Sphere("Ball", {0, 0, 0}, 0.5f);
    // Three steps of 0.02 s give one enter and two stays.
    Frames(3, 0.02);  // one 50 Hz step per frame
    EXPECT_EQ(log, (CallLog{"Zone enter Ball", "Zone stay Ball", "Zone stay Ball"}));
    const std::int64_t steps = world().stepCount();
    // Six frames of 1/60 s make 0.1 s, which is five steps of 0.02 s. The count is taken as a
    // difference, so the steps before it do not matter.
    Frames(6, 1.0 / 60.0);  // 60 Hz frames: five steps in six frames
    EXPECT_EQ(world().stepCount() - steps, 5);
}

// Switching the collider off ends the pair at the next step rather than at the call, and the step
// after that is silent. Switching it on again counts as a new arrival, although nothing has moved.
TEST_F(PhysicsTriggers, DisablingTheTriggerWhileInsideEndsTheContactAndReEnablingStartsIt) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    zone->SetEnabled(false);
    Step();
    Step();
    zone->SetEnabled(true);
    Step();
    // The zone's own logger is still enabled, so it hears the exit of its disabled collider.
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- step", "Zone exit Ball", "Ball exit Zone",    //
                            "-- step",                                        //
                            "-- step", "Zone enter Ball", "Ball enter Zone"}));
}

// Both steps find the same overlap, so comparing overlaps alone would give a stay. The pair must
// remember that its collider left the world in between, and report exit and then enter within one
// step.
TEST_F(PhysicsTriggers, DisabledAndReEnabledBetweenStepsReportsExitThenEnter) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    Step();
    Step();
    EXPECT_EQ(
        log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",                                      //
                      "-- step", "Zone exit Ball", "Ball exit Zone", "Zone enter Ball", "Ball enter Zone",  //
                      "-- step", "Zone stay Ball", "Ball stay Zone"}));
}

TEST_F(PhysicsTriggers, DeactivatingAnObjectInsideTellsOnlyTheOtherSide) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    // This switches off the whole object, its logger included, so the ball does not hear its own
    // exit. Disabling just the collider would leave the logger listening, as in the tests above.
    ball->gameObject()->SetActive(false);
    Step();
    ball->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- step", "Zone exit Ball",                      //
                            "-- step", "Zone enter Ball", "Ball enter Zone"}));
}

// Destroy only asks; FlushDestroys carries it out. A step that runs in between already treats the
// ball as gone: the zone hears the exit, the ball hears nothing, and the later flush must not
// report the exit a second time.
TEST_F(PhysicsTriggers, DestroyAskedBeforeTheStepEndsThePairInTheStepWithoutTouchingTheDyingSide) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    Object::Destroy(ball->gameObject());
    Step();
    scene.FlushDestroys();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- step", "Zone exit Ball",                      //
                            "-- step"}));
    // The log can't show a pair that lingers silently, so the world's own count is checked as
    // well.
    EXPECT_EQ(world().triggerPairCount(), 0u);
}

// With no step between the request and the flush, the exit has to come out of the flush itself,
// while the ball can still be named. The marker pushed before the flush proves this: the exit
// stands after it and ahead of the next step.
TEST_F(PhysicsTriggers, DestroyCarriedOutBetweenStepsEndsThePairAtOnce) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    Object::Destroy(ball->gameObject());
    log.push_back("-- end of frame");
    scene.FlushDestroys();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- end of frame", "Zone exit Ball",              //
                            "-- step"}));
}

// The disabled collider has left the world, but its pair is still waiting for a step to report the
// exit. The destroy gets there first, so it must end that pair too, with one exit for the zone and
// none for the dying ball.
TEST_F(PhysicsTriggers, DisabledThenDestroyedBeforeTheStepStillEndsThePair) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    ball->SetEnabled(false);
    Object::Destroy(ball->gameObject());
    log.push_back("-- end of frame");
    scene.FlushDestroys();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- end of frame", "Zone exit Ball",              //
                            "-- step"}));
}

TEST_F(PhysicsTriggers, DestroyingOnlyTheColliderSilencesItsSide) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(zone);
    Watch(ball);
    Step();
    // Just the collider is destroyed; the ball's object and its logger live on. Even so the logger
    // hears no exit, unlike after SetEnabled(false), because the collider on its side is dying.
    Object::Destroy(ball);
    Step();
    scene.FlushDestroys();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone", "-- step", "Zone exit Ball",
                            "-- step"}));
}

// ZoneA covers x from -1 to 1 and ZoneB from 1.5 to 3.5, so the ball at 1.25 reaches from 0.75 to
// 1.75 and touches both. The last step shows the order between kinds of event: B's exit goes out
// before A's enter, although A comes first by id.
TEST_F(PhysicsTriggers, TwoTriggersAtOnceInIdOrderAndExitsBeforeEnters) {
    auto* a = Box("ZoneA", {0, 0, 0}, {2, 2, 2}, true);
    auto* b = Box("ZoneB", {2.5f, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {1.25f, 0, 0}, 0.5f);  // touches both
    Watch(a);
    Watch(b);
    Step();
    ball->transform()->SetPosition({3, 0, 0});  // B only
    Step();
    ball->transform()->SetPosition({0, 0, 0});  // from B straight into A
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "ZoneA enter Ball", "ZoneB enter Ball",  //
                            "-- step", "ZoneA exit Ball", "ZoneB stay Ball",    //
                            "-- step", "ZoneB exit Ball", "ZoneA enter Ball"}));
}

// A table of single pairs, one step each, that pins down which of them count as a contact. At
// least one side must be a trigger, the two must be on different objects and on layers that meet,
// and their shapes must truly overlap rather than just touch.
TEST_F(PhysicsTriggers, WhichPairsCount) {
    enum class Other { Ball, FlushBox, SunkBox, SameObject, MeshZone };
    struct Case {
        const char* name;
        bool zoneTrigger, otherTrigger;
        Other other;
        bool ignoreLayers;
        bool expectContact;
    };
    const Case cases[] = {
        {"trigger and solid", true, false, Other::Ball, false, true},
        {"two triggers", true, true, Other::Ball, false, true},
        {"two solids", false, false, Other::Ball, false, false},
        {"on the same object", true, false, Other::SameObject, false, false},
        {"layers that ignore each other", true, false, Other::Ball, true, false},
        {"a box resting flush on the zone", true, false, Other::FlushBox, false, false},
        {"a box sunk a millimetre into the zone", true, false, Other::SunkBox, false, true},
        {"a mesh trigger around a ball", false, true, Other::MeshZone, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so colliders, ignored layers and log lines of the previous
        // case have to go before the next is built.
        scene.Clear();
        LayerCollisionMatrix::Reset();
        log.clear();
        auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, c.zoneTrigger, /*layer=*/8);
        Watch(zone);
        switch (c.other) {
            case Other::Ball:
                Sphere("Ball", {0.5f, 0, 0}, 0.5f, c.otherTrigger, /*layer=*/9);
                break;
            case Other::FlushBox:
                // The lid's underside is at 1.5 - 0.5 = 1, exactly the zone's top: touching
                // without depth is no contact.
                Box("Lid", {0, 1.5f, 0}, {2, 1, 2}, c.otherTrigger, 9);
                break;
            case Other::SunkBox:
                // Here the underside is at 0.999, a depth of 0.001, which is enough.
                Box("Lid", {0, 1.499f, 0}, {2, 1, 2}, c.otherTrigger, 9);
                break;
            case Other::SameObject:
                // The sphere goes on the zone's own object, so the two overlap but are no pair.
                zone->gameObject()->AddComponent<SphereCollider>()->SetIsTrigger(c.otherTrigger);
                break;
            case Other::MeshZone: {
                // A mesh shell cutting through the zone box.
                auto* mesh = Object("Shell", {0, 0.5f, 0}, 9)->AddComponent<MeshCollider>();
                mesh->SetParts({MeshColliderPart{}});
                mesh->SetIsTrigger(c.otherTrigger);
                break;
            }
        }
        if (c.ignoreLayers) Physics::IgnoreLayerCollision(8, 9);
        // Stepping the world directly leaves out the step marker, so a line in the log can only be
        // a callback, and a non-empty log means contact.
        world().Step();
        EXPECT_EQ(!log.empty(), c.expectContact);
    }
}

// Nothing moves in this test. The change to the matrix must by itself cause the resting pair to be
// tested again, ending it when the layers ignore each other and starting it afresh when they meet
// again.
TEST_F(PhysicsTriggers, ChangingTheLayerMatrixRetestsResting) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true, 8);
    Watch(zone);
    Sphere("Ball", {0, 0, 0}, 0.5f, false, 9);
    Step();
    Physics::IgnoreLayerCollision(8, 9);
    Step();
    Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "-- step", "Zone exit Ball", "-- step",
                            "Zone enter Ball"}));
}

// The callback receives the controller as a plain Collider, and both its tag and its kind must be
// readable from there, since game code tells the player from other things that way.
TEST_F(PhysicsTriggers, TheCharacterControllerIsSeenWithItsTag) {
    auto* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* player = Object("Player", {0, 0, 0});
    player->SetTag("Player");
    player->AddComponent<CharacterController>();
    std::string tagSeen;
    struct TagProbe : Component {
        std::string* seen = nullptr;
        void OnTriggerEnter(Collider& other) override { *seen = other.tag() + "/" + other.kindName(); }
    };
    // The probe writes through this pointer during the step, so the string has to outlive the
    // step.
    zone->gameObject()->AddComponent<TagProbe>()->seen = &tagSeen;
    world().Step();
    EXPECT_EQ(tagSeen, "Player/CharacterController");
}

// -- What triggers meet once the level has settled ----------------------------------------------

/// Steps until every collider that kept still has settled, logging nothing.
void SettleWorld() {
    // Runs one step more than kSettleSteps. No markers are written, but callbacks of pairs that
    // already exist still reach a watching logger, so tests clear or filter the log where that
    // matters.
    for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) PhysicsWorld::Get().Step();
}

/// The log without its stay lines (a pair that holds says so every step).
CallLog WithoutStays(const CallLog& log) {
    CallLog out;
    // Lines are matched by the word between spaces, as TriggerLog writes it; step markers, enters
    // and exits keep their order.
    for (const std::string& line : log)
        if (line.find(" stay ") == std::string::npos) out.push_back(line);
    return out;
}

// A trigger that moves is not tested against solids that have settled, such as floors and walls.
// It does meet characters, solids that moved lately and other triggers, even settled ones. Each
// case lets the scene settle with the zone at the origin, then moves the zone onto the target and
// looks at that single step.
TEST_F(PhysicsTriggers, AMovingTriggerMeetsTheCharacterAndMoversButNotTheSettledLevel) {
    enum class Other {
        Floor,
        Character,
        BallMovedInTheSameStep,
        BallMovedJustBefore,
        SettledBall,
        StillTrigger
    };
    struct Case {
        const char* name;
        Other other;
        bool expectContact;
    };
    const Case cases[] = {
        {"a settled floor it sinks into", Other::Floor, false},
        {"the character standing still", Other::Character, true},
        {"a ball moved there in the same step", Other::BallMovedInTheSameStep, true},
        {"a ball that moved there a few steps before", Other::BallMovedJustBefore, true},
        {"a ball that has stood there all along", Other::SettledBall, false},
        {"a trigger that has stood there all along", Other::StillTrigger, true},
    };
    const Vec3 target(10, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        log.clear();
        auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
        Watch(zone);
        Collider* ball = nullptr;
        switch (c.other) {
            case Other::Floor:
                Box("Floor", target - Vec3(0, 1.4f, 0), {6, 1, 6});  // its top 0.1 into the zone
                break;
            case Other::Character:
                Object("Player", target - Vec3(0, 1, 0))->AddComponent<CharacterController>();
                break;
            case Other::BallMovedInTheSameStep:
            case Other::BallMovedJustBefore:
                // The ball waits 20 units away while the scene settles, so that its later move
                // makes it a recent mover.
                ball = Sphere("Ball", target + Vec3(0, 0, 20), 0.5f);
                break;
            case Other::SettledBall:
                Sphere("Ball", target, 0.5f);
                break;
            case Other::StillTrigger:
                Sphere("Ball", target, 0.5f, /*trigger=*/true);
                break;
        }
        SettleWorld();
        if (c.other == Other::BallMovedJustBefore) {
            ball->transform()->SetPosition(target);
            // A few steps pass after the move, fewer than it takes to settle, so the ball still
            // counts as a mover though it stands still.
            for (int i = 0; i < 3; ++i) world().Step();
        }
        // Here the ball and the zone both move before the same step, so neither was at the target
        // in an earlier one.
        if (c.other == Other::BallMovedInTheSameStep) ball->transform()->SetPosition(target);
        // Whatever is logged after this point comes from the one step that follows.
        ASSERT_TRUE(log.empty());
        zone->transform()->SetPosition(target);
        world().Step();
        EXPECT_EQ(!log.empty(), c.expectContact) << (log.empty() ? "" : log.front());
    }
}

// The two runs differ only in how many unrelated colliders are new, which changes how the world
// searches for partners. The calls and their order must not depend on that.
TEST_F(PhysicsTriggers, ACrowdOfMovingTriggersPassingTheCharacterGivesTheSameCallsHoweverManyOthersMoved) {
    // Twelve zones in a row slide past the character one unit a step. With nothing else new the
    // whole moving tree changed; with thirty fresh boxes far away only a part of it did.
    CallLog first;
    for (const int others : {0, 30}) {
        SCOPED_TRACE(others);
        scene.Clear();
        log.clear();
        GameObject* player = Object("Player", {0, -1, 0});
        // With radius 0.4 and a zone half-width of 0.5 they overlap when less than 0.9 apart.
        // Zones move by whole units, so each is clearly inside at x = 0 and clearly outside at -1
        // and 1, with no borderline touch.
        player->AddComponent<CharacterController>()->SetRadius(0.4f);
        std::vector<BoxCollider*> zones;
        for (int i = 0; i < 12; ++i) {
            zones.push_back(Box("Zone" + std::to_string(i), {-3.f - 3.f * i, 0, 0}, {1, 1, 1}, true));
            Watch(zones.back());
        }
        SettleWorld();
        // These are added after the settling, so they are still new while the zones pass, and at z
        // = 100 they are too far away to meet anything.
        for (int i = 0; i < others; ++i) Box("Far", {100.f + 2.f * i, 0, 100}, {1, 1, 1});
        // Zone i starts at -3 - 3i. Zone0 reaches the character on step 3; Zone5 starts at -18,
        // arrives on step 18 and leaves on step 19, so twenty steps are enough to see its exit.
        for (int step = 0; step < 20; ++step) {
            for (BoxCollider* zone : zones) zone->transform()->Translate({1, 0, 0});
            Step();
        }
        const CallLog calls = WithoutStays(log);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Zone0 enter Player"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Zone5 exit Player"), 1);
        // The run without extra boxes comes first and serves as the reference for the other.
        if (others == 0)
            first = calls;
        else
            EXPECT_EQ(calls, first);
    }
}

// Follows a crate through its life in a settled level: found by rays and met by the zone as soon
// as it is added, still found once it has settled, and gone from both when removed. The floor's
// top at -1 is flush with the zone's underside, so the floor makes no pair.
TEST_F(PhysicsTriggers, AColliderAddedToASettledLevelIsMetAndRemovingItEndsThePair) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    Box("Floor", {0, -1.5f, 0}, {10, 1, 10});
    SettleWorld();
    RaycastHit hit;
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        log.clear();
        auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        // The ray is cast before any step: queries see a new collider at once. The crate's top at
        // 1 is above the floor, and the zone is a trigger, so the ray passes through it.
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
        EXPECT_EQ(hit.collider, crate);
        Step();
        for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) Step();  // it settles
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
        EXPECT_EQ(hit.collider, crate);
        if (destroy) {
            Object::Destroy(crate->gameObject());
            scene.FlushDestroys();
        } else {
            crate->SetEnabled(false);
        }
        Step();
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
        // With the crate gone the ray reaches the floor, which shows that the settled crate left
        // nothing behind for queries.
        EXPECT_EQ(hit.collider->gameObject()->name(), "Floor");
        CallLog calls = WithoutStays(log);
        // The destroyed crate's exit comes out of the flush and the disabled one's out of the next
        // step. Dropping the markers lets one expectation serve both.
        std::erase(calls, "-- step");
        EXPECT_EQ(calls, (CallLog{"Zone enter Crate", "Zone exit Crate"}));
        // The disabled crate still exists, so its destroy is asked for here and carried out by the
        // flush of the next pass.
        if (!destroy) Object::Destroy(crate->gameObject());
    }
}

// A platform goes from settled to moving and back twice. Coming to rest must not end a pair it
// already has, a small move inside the zone must not restart it, and once it has settled outside,
// a passing trigger ignores it until it moves again.
TEST_F(PhysicsTriggers, AMoverThatStopsKeepsItsPairsAndIsMetAgainOnceItMoves) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    auto* sweep = Box("Sweep", {5, 0, 10}, {2, 2, 2}, true);
    Watch(sweep);
    auto* platform = Box("Platform", {-5, 0, 0}, {1, 0.5f, 1});
    SettleWorld();
    auto settle = [&] {
        // Steps without markers, so the expected log has one row for each explicit Step call.
        for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps + 5; ++i) world().Step();
    };
    platform->transform()->SetPosition({0, 0, 0});  // into the still zone
    Step();
    settle();                                          // it stops there
    platform->transform()->SetPosition({0.2f, 0, 0});  // a nudge inside: the pair holds
    Step();
    platform->transform()->SetPosition({5, 0, 0});  // out
    Step();
    settle();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider, platform);
    // The platform has settled here and is solid, so the sweep passes over it without an enter.
    sweep->transform()->SetPosition({5, 0, 0});  // a moving trigger over the stopped platform
    Step();
    sweep->transform()->SetPosition({5, 0, 10});
    Step();
    // A move of 0.1 is enough to make the platform a mover again. The sweep is away at z = 10 at
    // this point, so the enter comes when it returns.
    platform->transform()->SetPosition({5.1f, 0, 0});  // it moves again
    Step();
    sweep->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(WithoutStays(log), (CallLog{"-- step", "Zone enter Platform",  //
                                          "-- step",                         //
                                          "-- step", "Zone exit Platform",   //
                                          "-- step",                         //
                                          "-- step",                         //
                                          "-- step",                         //
                                          "-- step", "Sweep enter Platform"}));
}

// Guards against partner lists that go stale while no broadphase box changes. All four setups must
// give the same log: gaps of 0.015 and 0.005 after the first two steps, an overlap of 0.005 on the
// third, which is the enter, and a gap of 0.005 again on the fourth, which is the exit.
TEST_F(PhysicsTriggers, CreepingMoversMeetWhatTheyReachWithoutLeavingTheirBroadphaseBoxes) {
    // A bobbing pickup or a slow platform stays inside its fattened broadphase box for many steps
    // and keeps the partners it was found with. Each case creeps one side towards the other a
    // hundredth of a unit a step (0.025 apart: touching on the third step), then back out.
    enum class Setup { ZoneToAStoppedBall, ZoneToASettledTrigger, BallIntoASettledZone, BallReplacedMidway };
    struct Case {
        const char* name;
        Setup setup;
    };
    const Case cases[] = {
        {"a zone creeping to a ball that moved lately", Setup::ZoneToAStoppedBall},
        {"a zone creeping to a settled trigger", Setup::ZoneToASettledTrigger},
        {"a ball creeping into a zone that settled meanwhile", Setup::BallIntoASettledZone},
        {"a zone creeping to a ball put where a destroyed one was", Setup::BallReplacedMidway},
    };
    const Vec3 ballAt(1.525f, 0, 0);  // the zone's side at x = 1, the ball's at 1.025
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        log.clear();
        auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
        Watch(zone);
        Collider* ball = nullptr;
        Transform* mover = zone->transform();
        Vec3 step(0.01f, 0, 0);
        switch (c.setup) {
            case Setup::ZoneToAStoppedBall:
            case Setup::BallReplacedMidway:
                // The ball starts elsewhere and is then moved into place, so it counts as having
                // moved lately when the zone begins to creep.
                ball = Sphere("Ball", ballAt + Vec3(0, 0, 20), 0.5f);
                world().Step();
                ball->transform()->SetPosition(ballAt);
                world().Step();
                break;
            case Setup::ZoneToASettledTrigger:
                Sphere("Ball", ballAt, 0.5f, /*trigger=*/true);
                SettleWorld();
                break;
            case Setup::BallIntoASettledZone:
                ball = Sphere("Ball", ballAt, 0.5f);
                // The ball jiggles in place (never settling) while the zone settles.
                for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps + 5; ++i) {
                    // Alternating by 0.001 gives the ball a new position before each step. It is
                    // enough to keep it from settling and far less than the gap of 0.025 to the
                    // zone.
                    ball->transform()->SetPosition(ballAt + Vec3(i % 2 ? 0.001f : 0.f, 0, 0));
                    world().Step();
                }
                // In this setup the ball does the creeping, and the zone lies on its negative
                // side, so the step is turned round.
                mover = ball->transform();
                step = -step;
                break;
        }
        ASSERT_TRUE(log.empty());
        for (int i = 0; i < 6; ++i) {
            // Three steps in and three steps out.
            mover->Translate(i < 3 ? step : -step);
            Step();
            // The swap comes after the first creep, while the two are still apart, so the flush
            // has no pair to end. The new ball is one the zone has not met before, and it must
            // still be found on the third step. It has the same name, so the expected log does not
            // change.
            if (c.setup == Setup::BallReplacedMidway && i == 0) {
                Object::Destroy(ball->gameObject());
                scene.FlushDestroys();
                Sphere("Ball", ballAt, 0.5f);
            }
        }
        EXPECT_EQ(WithoutStays(log), (CallLog{"-- step", "-- step", "-- step", "Zone enter Ball",  //
                                              "-- step", "Zone exit Ball", "-- step", "-- step"}));
    }
}

// The expected log is built alongside the run from the ball's x alone. The ball moves along the
// zone's middle, so its sphere overlaps the box exactly when x is less than 1 + 0.5 = 1.5 from the
// centre.
TEST_F(PhysicsTriggers, AGlidingMoverIsMetOnTheStepsItIsInsideBothWays) {
    // A ball glides through a settled zone and back at a steady speed (its broadphase box
    // stretched ahead of it, then turning about): it is inside exactly on the steps its sphere
    // overlaps the zone's box.
    for (const float speed : {0.02f, 0.3f, 1.5f}) {
        SCOPED_TRACE(speed);
        scene.Clear();
        log.clear();
        auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
        Watch(zone);
        float x = -5.0005f;  // never within a hair of touching the zone's sides at x = -1.5 or 1.5
        auto* ball = Sphere("Ball", {x, 0, 0}, 0.5f);
        SettleWorld();
        CallLog expected;
        bool inside = false;
        // The first pass runs until x reaches 5, the second back until it reaches -5; the ball
        // turns round from one step to the next without a pause.
        for (const float dir : {1.f, -1.f})
            while (x * dir < 5.f) {
                x += dir * speed;
                ball->transform()->SetPosition({x, 0, 0});
                Step();
                expected.push_back("-- step");
                // A line is expected just on the steps where the state flips, and the same x is
                // used for the ball's position and for the prediction.
                if ((std::abs(x) < 1.5f) != inside) {
                    inside = !inside;
                    expected.push_back(inside ? "Zone enter Ball" : "Zone exit Ball");
                }
            }
        EXPECT_EQ(WithoutStays(log), expected);
        // Makes sure the prediction itself holds two visits. Even at 1.5 a step the ball can't
        // jump over the zone, since the stretch where they overlap is 3 long.
        EXPECT_EQ(std::count(expected.begin(), expected.end(), "Zone enter Ball"), 2);
    }
}

// The same rule as for the resting pair above, but with both sides settled and the crate solid, so
// no movement would bring this pair up for testing again. The change of the matrix has to do it.
TEST_F(PhysicsTriggers, ChangingTheLayerMatrixRetestsSettledPairs) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true, 8);
    Watch(zone);
    Box("Crate", {0, 0, 0}, {1, 1, 1}, false, 9);
    SettleWorld();
    // Drops the first enter and the stays logged while settling.
    log.clear();
    Physics::IgnoreLayerCollision(8, 9);
    Step();
    SettleWorld();
    Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(WithoutStays(log), (CallLog{"-- step", "Zone exit Crate", "-- step", "Zone enter Crate"}));
}

// -- Callbacks that change the world -------------------------------------------------------------

/// Disables its own collider when something enters (a one-shot goal).
struct DisableSelfOnEnter : Component {
    // Takes the collider out of the world while the step is still handing out the callbacks of
    // that very pair.
    void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
};
/// Destroys whatever enters.
struct DestroyOther : Component {
    bool immediate = false;
    void OnTriggerEnter(Collider& other) override {
        // DestroyImmediate frees the other object inside the callback, so `other` must not be
        // touched after it; Destroy leaves it alive until the next flush.
        if (immediate)
            gameObject()->scene()->DestroyImmediate(other.gameObject());
        else
            Object::Destroy(other.gameObject());
    }
};
/// Throws whatever enters far away.
struct ThrowOther : Component {
    // Moves the other collider in the middle of the step's callbacks, after the overlap has been
    // found.
    void OnTriggerEnter(Collider& other) override { other.transform()->SetPosition({100, 0, 0}); }
};

// The step finishes what it found: the ball still hears its enter although the zone has just been
// disabled. The exit follows on the next step, to both sides, because both loggers are still
// enabled.
TEST_F(PhysicsTriggers, ACallbackDisablingItsOwnTriggerFinishesTheStepAndExitsNext) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    zone->gameObject()->AddComponent<DisableSelfOnEnter>();
    Watch(Sphere("Ball", {0, 0, 0}, 0.5f));
    Step();
    Step();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- step", "Zone exit Ball", "Ball exit Zone",    //
                            "-- step"}));
}

// The ball spans x from -0.5 to 0.5 and overlaps both zones. With a deferred destroy the step
// still tells Late of the enter, and the flush sends both exits. With an immediate one the exits
// go out inside Zone's callback, so Late hears an exit for a pair whose enter had not gone out
// yet. The ball hears nothing in either case.
TEST_F(PhysicsTriggers, ACallbackDestroyingTheOtherSideSilencesIt) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroy deferred");
        scene.Clear();
        log.clear();
        auto* zone = Box("Zone", {-0.75f, 0, 0}, {1, 1, 1}, true);
        Watch(zone);
        // Added after the logger, so Zone's enter is written down before the ball is destroyed.
        zone->gameObject()->AddComponent<DestroyOther>()->immediate = immediate;
        // A second zone after the first in id order (its pair with the ball comes later in the
        // step), apart from the first so the two zones are no pair of their own.
        auto* late = Box("Late", {0.75f, 0, 0}, {1, 1, 1}, true);
        Watch(late);
        Watch(Sphere("Ball", {0, 0, 0}, 0.5f));
        Step();
        scene.FlushDestroys();
        Step();
        if (immediate)
            EXPECT_EQ(log,
                      (CallLog{"-- step", "Zone enter Ball", "Zone exit Ball", "Late exit Ball", "-- step"}));
        else
            EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Late enter Ball", "Zone exit Ball",
                                    "Late exit Ball", "-- step"}));
    }
}

/// Frees whatever leaves at once.
struct DestroyOtherOnExit : Component {
    void OnTriggerExit(Collider& other) override {
        // Frees the other object while the step still has callbacks to hand out for it.
        gameObject()->scene()->DestroyImmediate(other.gameObject());
    }
};

TEST_F(PhysicsTriggers, AnExitCallbackFreeingTheOtherSilencesItsLaterPairsInTheSameStep) {
    // The ball leaves Left and stays in Right in one step; Left's exit frees it before the stay
    // goes out. Right hears the exit at once, and nobody hears of the freed ball again.
    auto* left = Box("Left", {-1.5f, 0, 0}, {1, 1, 1}, true);
    Watch(left);
    left->gameObject()->AddComponent<DestroyOtherOnExit>();
    Watch(Box("Right", {1.5f, 0, 0}, {1, 1, 1}, true));
    auto* ball = Sphere("Ball", {0, 0, 0}, 1.2f);
    Watch(ball);
    Step();
    ball->transform()->SetPosition({0.5f, 0, 0});
    Step();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Left enter Ball", "Ball enter Left", "Right enter Ball",
                            "Ball enter Right", "-- step", "Left exit Ball", "Right exit Ball", "-- step"}));
}

/// Does something to the world when something enters.
struct OnEnterDo : Component {
    std::function<void()> action;
    // The action has to be set before the first step with a contact, since calling an empty
    // std::function throws.
    void OnTriggerEnter(Collider&) override { action(); }
};

// A collider counts as dying as soon as it or one of its parents has a destroy asked for, even
// before the flush. No flush happens here, so Late still exists and the second step ends its pair,
// telling the ball alone.
TEST_F(PhysicsTriggers, ACallbackThatDoomsAColliderSilencesItForTheRestOfTheStep) {
    // Zone's callback dooms Late before Late's side of its pair with the ball goes out: Late
    // hears nothing from then on, the ball still hears of Late.
    for (const bool reparent : {false, true}) {
        SCOPED_TRACE(reparent ? "moved under an object whose destroy was asked for"
                              : "its parent's destroy asked for");
        scene.Clear();
        log.clear();
        auto* zone = Box("Zone", {-0.75f, 0, 0}, {1, 1, 1}, true);
        Watch(zone);
        auto* act = zone->gameObject()->AddComponent<OnEnterDo>();
        GameObject* holder = Object("Holder", {0, 0, 0});
        auto* late = Box("Late", {0.75f, 0, 0}, {1, 1, 1}, true);
        Watch(late);
        if (reparent) {
            // The holder is already waiting to be destroyed, so Late becomes doomed simply by
            // being placed under it in the callback.
            Object::Destroy(holder);
            act->action = [late, holder] { late->transform()->SetParent(holder->transform()); };
        } else {
            late->transform()->SetParent(holder->transform());
            // The other way round: Late is under the holder from the start, and the callback asks
            // for the holder's destroy.
            act->action = [holder] { Object::Destroy(holder); };
        }
        Watch(Sphere("Ball", {0, 0, 0}, 0.5f));
        Step();
        Step();
        EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone", "Ball enter Late",  //
                                "-- step", "Ball exit Late", "Zone stay Ball", "Ball stay Zone"}));
    }
}

/// Stay hooks reached through a base class or kept private.
struct InheritedStay : TriggerLog {};
class PrivateStay : public Component {
public:
    CallLog* log = nullptr;

private:
    // The step calls the hook virtually through the base class, so being private in this class
    // does not keep it from being called.
    void OnTriggerStay(Collider& other) override {
        log->push_back("private stay " + other.gameObject()->name());
    }
};
struct EnterOnly : Component {
    CallLog* log = nullptr;
    // This class has no stay hook of its own, so it must appear in the log on the enter step and
    // not afterwards.
    void OnTriggerEnter(Collider& other) override {
        log->push_back("enter only " + other.gameObject()->name());
    }
};

// Who hears a stay is decided afresh at each step, not fixed when the pair begins. The colliders
// are left alone throughout, so the pair itself holds from the first step to the last.
TEST_F(PhysicsTriggers, StayFollowsComponentsEnabledAddedAndRemovedWhileInside) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Step();
    Step();
    zone->gameObject()->GetComponent<TriggerLog>()->SetEnabled(false);
    Step();
    // The logger resumes with a stay, not an enter, because the pair did not end while it was
    // disabled.
    zone->gameObject()->GetComponent<TriggerLog>()->SetEnabled(true);
    Step();
    // A logger added during the contact hears the stay of the next step without having heard an
    // enter.
    Watch(ball);
    Step();
    // Removing a component that listens must not end the pair: the zone goes on hearing its stay.
    Object::Destroy(ball->gameObject()->GetComponent<TriggerLog>());
    scene.FlushDestroys();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "-- step", "Zone stay Ball",  //
                            "-- step",                                                  //
                            "-- step", "Zone stay Ball",                                //
                            "-- step", "Zone stay Ball", "Ball stay Zone",              //
                            "-- step", "Zone stay Ball"}));
}

// On the first step EnterOnly and InheritedStay answer, on the second PrivateStay and
// InheritedStay, in the order they were added. InheritedStay has its hook from TriggerLog, so an
// override further up the class chain counts as well.
TEST_F(PhysicsTriggers, StayReachesEveryComponentWhoseClassOverridesItInComponentOrder) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->gameObject()->AddComponent<EnterOnly>()->log = &log;
    zone->gameObject()->AddComponent<PrivateStay>()->log = &log;
    zone->gameObject()->AddComponent<InheritedStay>()->log = &log;
    Sphere("Ball", {0, 0, 0}, 0.5f);
    Step();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "enter only Ball", "Zone enter Ball",  //
                            "-- step", "private stay Ball", "Zone stay Ball"}));
}

TEST_F(PhysicsTriggers, ACallbackMovingTheOtherAwayExitsAtTheNextStep) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    zone->gameObject()->AddComponent<ThrowOther>();
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(ball);
    Step();
    // The zone is a trigger and is left out of this check by default, so false means that the ball
    // is gone from the origin.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));  // the move is seen at once by queries
    // The pair was found before the callback moved the ball, so the first step still tells both
    // sides of the enter; this one finds them apart.
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone", "-- step", "Zone exit Ball",
                            "Ball exit Zone"}));
}

// The pair exists, but its one listener was disabled before the contact began, so the log holds
// just the marker.
TEST_F(PhysicsTriggers, DisabledComponentsHearNothing) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    zone->gameObject()->GetComponent<TriggerLog>()->SetEnabled(false);
    Sphere("Ball", {0, 0, 0}, 0.5f);
    Step();
    EXPECT_EQ(log, (CallLog{"-- step"}));
}

TEST_F(PhysicsTriggers, TwoTurnedBoxesMeetExactlyWhenTheirShapesOverlapDeeperThanTheTriggerDepth) {
    // Box pairs turned every way, deep in each other, just touching, just apart and far apart:
    // the world's verdict is the exact one (Bullet's GJK distance between the box cores against
    // the margins), whatever shortcut it takes.
    std::uint32_t state = 4242u;
    auto next = [&state] {
        // Unsigned arithmetic wraps, which keeps the generator well defined. The top 24 bits
        // divided by 2^24 give a value from 0 up to but not including 1 that a float holds
        // exactly.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int overlapping = 0, apart = 0;
    for (int k = 0; k < 400; ++k) {
        SCOPED_TRACE("pair " + std::to_string(k));
        scene.Clear();
        const Vec3 sizeA(0.1f + next() * 3.f, 0.1f + next() * 3.f, 0.1f + next() * 3.f);
        const Vec3 sizeB(0.1f + next() * 3.f, 0.1f + next() * 3.f, 0.1f + next() * 3.f);
        // Centres a little closer or farther than the boxes' reach along a random direction, so
        // that many pairs are near the boundary.
        const Vec3 dir = glm::normalize(Vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f));
        // The sum of the half diagonals is the largest centre distance at which the boxes could
        // touch, however they are turned. A spread above 1 is therefore surely apart.
        const float reach = 0.5f * (glm::length(sizeA) + glm::length(sizeB));
        // Even pairs range from 0.3 to 1.2 of the reach, odd ones from 0.3 to 0.5, where the
        // outcome depends most on shape and rotation.
        const float spread = k % 2 == 0 ? 0.3f + next() * 0.9f : 0.3f + next() * 0.2f;
        auto* a = Box("A", {0, 0, 0}, sizeA, /*trigger=*/true);
        // B is a trigger in one pair of three and solid otherwise; A is a trigger throughout, so
        // the pair counts whenever the shapes overlap.
        auto* b = Box("B", dir * reach * spread, sizeB, /*trigger=*/k % 3 == 0);
        // In each group of four, two pairs have both boxes turned, one has A alone turned and one
        // has B alone turned, so axis-aligned boxes against turned ones are covered too.
        if (k % 4 != 3) a->transform()->SetEulerAngles({next() * 360.f, next() * 360.f, next() * 360.f});
        if (k % 4 != 2) b->transform()->SetEulerAngles({next() * 360.f, next() * 360.f, next() * 360.f});
        world().Step();

        const btCollisionObjectArray& objects = world().native().getCollisionObjectArray();
        // Just this pair's boxes may be in the world. Which of them comes first doesn't matter,
        // since the distance between them is the same both ways.
        ASSERT_EQ(objects.size(), 2);
        const auto* sa = static_cast<const btConvexShape*>(objects[0]->getCollisionShape());
        const auto* sb = static_cast<const btConvexShape*>(objects[1]->getCollisionShape());
        btGjkEpaSolver2::sResults result;
        // Distance returns false when the cores themselves overlap, which is a contact. Otherwise
        // the gap between the cores must be smaller than both margins together by more than
        // 0.0001. With margins of 0.04 each, for example, a core gap of 0.0798 is a contact and
        // one of exactly 0.08, two boxes just touching, is not.
        const bool expected =
            !btGjkEpaSolver2::Distance(
                sa, objects[0]->getWorldTransform(), sb, objects[1]->getWorldTransform(),
                objects[1]->getWorldTransform().getOrigin() - objects[0]->getWorldTransform().getOrigin(),
                result) ||
            result.distance < sa->getMargin() + sb->getMargin() - 1e-4f;
        // The count is read straight from the world, so no logger is needed and a single step
        // decides.
        EXPECT_EQ(world().triggerPairCount(), expected ? 1u : 0u);
        ++(expected ? overlapping : apart);
    }
    // Both verdicts are well represented in the table.
    EXPECT_GT(overlapping, 100);
    // Without these two bounds the test would also pass if nearly all pairs fell on one side and
    // the other verdict were hardly tried.
    EXPECT_GT(apart, 100);
}

}  // namespace
}  // namespace engine::test
