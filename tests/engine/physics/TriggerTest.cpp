// Trigger enter/stay/exit sequences, logged callback by callback and compared with what should
// happen, step by step.
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

using PhysicsTriggers = PhysicsTest;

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

TEST_F(PhysicsTriggers, FrameLoopRunsAStepPerFixedStep) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    Sphere("Ball", {0, 0, 0}, 0.5f);
    Frames(3, 0.02);  // one 50 Hz step per frame
    EXPECT_EQ(log, (CallLog{"Zone enter Ball", "Zone stay Ball", "Zone stay Ball"}));
    const std::int64_t steps = world().stepCount();
    Frames(6, 1.0 / 60.0);  // 60 Hz frames: five steps in six frames
    EXPECT_EQ(world().stepCount() - steps, 5);
}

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
    ball->gameObject()->SetActive(false);
    Step();
    ball->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone",  //
                            "-- step", "Zone exit Ball",                      //
                            "-- step", "Zone enter Ball", "Ball enter Zone"}));
}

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
    EXPECT_EQ(world().triggerPairCount(), 0u);
}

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
    Object::Destroy(ball);
    Step();
    scene.FlushDestroys();
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone", "-- step", "Zone exit Ball",
                            "-- step"}));
}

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
                Box("Lid", {0, 1.5f, 0}, {2, 1, 2}, c.otherTrigger, 9);
                break;
            case Other::SunkBox:
                Box("Lid", {0, 1.499f, 0}, {2, 1, 2}, c.otherTrigger, 9);
                break;
            case Other::SameObject:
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
        world().Step();
        EXPECT_EQ(!log.empty(), c.expectContact);
    }
}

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
    zone->gameObject()->AddComponent<TagProbe>()->seen = &tagSeen;
    world().Step();
    EXPECT_EQ(tagSeen, "Player/CharacterController");
}

// -- Callbacks that change the world -------------------------------------------------------------

/// Disables its own collider when something enters (a one-shot goal).
struct DisableSelfOnEnter : Component {
    void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
};
/// Destroys whatever enters.
struct DestroyOther : Component {
    bool immediate = false;
    void OnTriggerEnter(Collider& other) override {
        if (immediate)
            gameObject()->scene()->DestroyImmediate(other.gameObject());
        else
            Object::Destroy(other.gameObject());
    }
};
/// Throws whatever enters far away.
struct ThrowOther : Component {
    void OnTriggerEnter(Collider& other) override { other.transform()->SetPosition({100, 0, 0}); }
};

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

TEST_F(PhysicsTriggers, ACallbackDestroyingTheOtherSideSilencesIt) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroy deferred");
        scene.Clear();
        log.clear();
        auto* zone = Box("Zone", {-0.75f, 0, 0}, {1, 1, 1}, true);
        Watch(zone);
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

TEST_F(PhysicsTriggers, ACallbackMovingTheOtherAwayExitsAtTheNextStep) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    zone->gameObject()->AddComponent<ThrowOther>();
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Watch(ball);
    Step();
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));  // the move is seen at once by queries
    Step();
    EXPECT_EQ(log, (CallLog{"-- step", "Zone enter Ball", "Ball enter Zone", "-- step", "Zone exit Ball",
                            "Ball exit Zone"}));
}

TEST_F(PhysicsTriggers, DisabledComponentsHearNothing) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Watch(zone);
    zone->gameObject()->GetComponent<TriggerLog>()->SetEnabled(false);
    Sphere("Ball", {0, 0, 0}, 0.5f);
    Step();
    EXPECT_EQ(log, (CallLog{"-- step"}));
}

}  // namespace
}  // namespace engine::test
