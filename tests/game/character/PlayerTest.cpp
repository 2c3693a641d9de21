// The character on small test lands, driven by the scripted stick and the jump
// key: moving, grounding and landing, jumps, ground objects, edge push,
// environment forces, placement, death and revive, flight.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "CharacterTestSupport.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/physics/Physics.h"
#include "game/character/EnvironmentForceW.h"
#include "game/character/IGroundObject.h"
#include "game/collection/VehicleDataW.h"
#include "game/screens/RipGUI.h"
#include "toolkit/GUI/GUIController.h"

namespace character_test {
namespace {

using engine::Vec3;

// -- Moving --------------------------------------------------------------------------------------

TEST_F(CharacterTest, WalksRelativeToTheCameraYawAtTheRunSpeed) {
    struct Case {
        float cameraYaw;
        Vec2 input;
        Vec3 direction;
    };
    const Case cases[] = {
        {0.f, {0.f, 1.f}, {0.f, 0.f, 1.f}},
        {0.f, {1.f, 0.f}, {1.f, 0.f, 0.f}},
        {90.f, {0.f, 1.f}, {1.f, 0.f, 0.f}},
        {180.f, {0.f, 1.f}, {0.f, 0.f, -1.f}},
        // A camera looking down at the character: only its yaw counts.
        {-90.f, {0.f, 1.f}, {-1.f, 0.f, 0.f}},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.cameraYaw);
        SpawnPlayer();
        camera->transform()->SetEulerAngles(Vec3(35.f, c.cameraYaw, 0.f));
        Settle();
        const Vec3 start = Position();
        stick->value = c.input;
        Frames(60);
        const Vec3 moved = Position() - start;
        EXPECT_NEAR(moved.x, c.direction.x * 5.f, 0.15f);
        EXPECT_NEAR(moved.z, c.direction.z * 5.f, 0.15f);
        EXPECT_TRUE(player->IsGrounded());
        stick->value = Vec2(0.f);
        engine::Object::Destroy(player->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterTest, InputAtOrBelowTheDeadZoneIsNoMovementAndReleasingStopsAtOnce) {
    Floor();
    SpawnPlayer();
    Settle();

    // Just below a squared length of 0.01: not moving, the idle animation stays.
    stick->value = Vec2(0.0999f, 0.f);
    Frames(2);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_EQ(Animator()->CurrentState(), AnimationState::Idle);

    // Just above it: moving, at a proportionally low speed.
    stick->value = Vec2(0.1001f, 0.f);
    Frames(2);
    EXPECT_TRUE(player->IsMoving());
    EXPECT_EQ(Animator()->CurrentState(), AnimationState::Move);
    EXPECT_NEAR(player->CharVelocity().x, 0.1001f * 5.f, 1e-4f);

    // Full speed, then nothing: the horizontal velocity is 0 in the same frame.
    stick->value = Vec2(1.f, 0.f);
    Frames(10);
    stick->value = Vec2(0.f);
    Frames(1);
    EXPECT_EQ(player->CharVelocity().x, 0.f);
    EXPECT_EQ(player->CharVelocity().z, 0.f);
    const Vec3 stopped = Position();
    Frames(10);
    EXPECT_NEAR(Position().x, stopped.x, 1e-4f);
}

TEST_F(CharacterTest, DeactivatedCharacterStaysPutWithoutGravity) {
    Floor();
    SpawnPlayer(Vec3(0.f, 3.f, 0.f), /*activate=*/false);
    stick->value = Vec2(0.f, 1.f);
    Frames(30);
    EXPECT_NEAR(Position().y, 3.f, 1e-4f);
    EXPECT_NEAR(Position().z, 0.f, 1e-4f);
}

// -- Jumps ---------------------------------------------------------------------------------------

TEST_F(CharacterTest, JumpReachesAboutOneAndAHalfUnits) {
    Floor();
    SpawnPlayer();
    Settle();
    const float floorY = Position().y;
    TapJump();
    float top = floorY;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        top = std::max(top, Position().y);
    }
    EXPECT_NEAR(top - floorY, 1.6f, 0.12f);
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(CharacterTest, JumpCountRules) {
    struct Case {
        const char* name;
        bool doubleJump;
        bool highJump;
        int presses;          // in the air, after the first jump, each at falling speed
        float expectedForce;  // vertical speed right after the last press that
                              // counts (before gravity)
        int expectedJumps;
    };
    const Case cases[] = {
        {"single", false, false, 1, 0.f, 1},
        {"double", true, false, 1, 8.f, 2},
        {"double, third press ignored", true, false, 2, 0.f, 2},
        {"high double", true, true, 1, 11.f, 2},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnPlayer();
        player->SetDoubleJumpOn(c.doubleJump);
        player->SetHighJumpOn(c.highJump);
        Settle();
        TapJump();
        EXPECT_NEAR(player->CharVelocity().y, (c.highJump ? 11.f : 8.f) - 20.f / 60.f, 0.05f);
        // Wait until it falls fast, so a counted press visibly replaces the
        // velocity.
        FramesUntil([&] { return player->CharVelocity().y < -4.f; });
        float lastVy = 0.f;
        for (int p = 0; p < c.presses; ++p) {
            const float before = player->CharVelocity().y;
            TapJump();
            lastVy = player->CharVelocity().y;
            if (p == c.presses - 1 && c.expectedForce == 0.f) {
                EXPECT_LT(lastVy, before);
            }
            Frames(5);
        }
        if (c.expectedForce > 0.f) {
            EXPECT_NEAR(lastVy, c.expectedForce - 20.f / 60.f, 0.05f);
        }
        EXPECT_EQ(player->JumpCount(), c.expectedJumps);
        Frames(120);
        EXPECT_EQ(player->JumpCount(), 0);
        engine::Object::Destroy(player->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterTest, WalkingOffALedgeKeepsOneJump) {
    Box("Platform", Vec3(0.f, 2.5f, 0.f), Vec3(4.f, 1.f, 4.f));  // top at y = 3
    Floor();
    SpawnPlayer(Vec3(0.f, 3.02f, 1.f));
    Settle();
    stick->value = Vec2(0.f, 1.f);
    FramesUntil([&] { return !player->IsGrounded() && player->CharVelocity().y < -2.f; });
    stick->value = Vec2(0.f);
    ASSERT_LT(player->CharVelocity().y, -2.f);
    EXPECT_EQ(player->JumpCount(), 0);
    TapJump();
    EXPECT_GT(player->CharVelocity().y, 7.f);
    EXPECT_EQ(player->JumpCount(), 1);
    // No second one.
    FramesUntil([&] { return player->CharVelocity().y < -2.f; });
    TapJump();
    EXPECT_LT(player->CharVelocity().y, -2.f);
}

TEST_F(CharacterTest, JumpOnTheLandingFrameWorks) {
    Floor();
    SpawnPlayer(Vec3(0.f, 1.5f, 0.f));
    // Jump pressed every frame (down and up inside each frame): in the air the
    // one jump is spent, so the next jump can only come on the frame the ground
    // check lands.
    TapJump();
    int landings = 0;
    bool wasGrounded = player->IsGrounded();
    for (int i = 0; i < 240; ++i) {
        input.PressKey(engine::KeyCode::Space);
        input.ReleaseKey(engine::KeyCode::Space);
        Frames(1);
        if (player->IsGrounded() && !wasGrounded) {
            ++landings;
            EXPECT_GT(player->CharVelocity().y, 7.f) << "landing frame " << i << " did not jump";
        }
        wasGrounded = player->IsGrounded();
    }
    EXPECT_GE(landings, 3);
}

// -- Landing -------------------------------------------------------------------------------------

TEST_F(CharacterTest, HardLandingIncludesTheThreshold) {
    // The terminal velocity equals the threshold (or just misses it), so the
    // fall's lowest velocity is exactly known.
    struct Case {
        float terminal;
        bool hard;
    };
    const Case cases[] = {{-17.f, true}, {-16.99f, false}, {-25.f, true}};
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "terminal " << c.terminal);
        SpawnPlayer(Vec3(0.f, 25.f, 0.f));
        OwnConfigs().MinFallVelocity = c.terminal;
        Frames(2);
        ASSERT_FALSE(player->IsGrounded());
        int hardLandings = 0;
        const auto counting = PlayerW::OnDead.Subscribe([&] { ++hardLandings; });
        FramesUntil([&] { return player->IsGrounded(); });
        EXPECT_EQ(hardLandings, c.hard ? 1 : 0);
        EXPECT_EQ(Animator()->IsLanding(), c.hard);
        if (c.hard) {
            // Input is ignored and jumps refused while the hard landing holds.
            stick->value = Vec2(0.f, 1.f);
            const Vec3 at = Position();
            TapJump();
            Frames(20);
            EXPECT_NEAR(Position().z, at.z, 1e-3f);
            EXPECT_TRUE(player->IsGrounded());
            FramesUntil([&] { return !Animator()->IsLanding(); });
            Frames(10);
            EXPECT_GT(Position().z, at.z + 0.3f);
            stick->value = Vec2(0.f);
        }
        EXPECT_TRUE(player->IsAlive()) << "a fall never kills by itself";
        engine::Object::Destroy(player->gameObject());
        Frames(1);
    }
}

/// The joint `name` anywhere under `root` (depth first), or nullptr.
engine::Transform* FindJoint(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::Transform* found = FindJoint(root->GetChild(i), name)) return found;
    return nullptr;
}

TEST_F(CharacterTest, HardLandingCrouchesTheBodyWithTheFeetOnTheFloorThenStandsUp) {
    Floor();
    SpawnPlayer(Vec3(0.f, 12.f, 0.f));
    engine::Transform* model = player->Graphic()->CurrentModel()->transform();
    engine::Transform* hips = FindJoint(model, "Hips");
    engine::Transform* head = FindJoint(model, "Head");
    engine::Transform* feet[] = {FindJoint(model, "LeftFoot"), FindJoint(model, "RightFoot")};
    ASSERT_TRUE(hips && head && feet[0] && feet[1]);
    Frames(2);
    ASSERT_FALSE(player->IsGrounded());
    FramesUntil([&] { return player->IsGrounded(); });
    ASSERT_TRUE(Animator()->IsLanding()) << "a fall of 12 units lands hard";

    // Heights above the floor (y = 0), lowest while the landing holds.
    float lowestHips = 1e9f, lowestHead = 1e9f;
    int landingFrames = 0;
    while (Animator()->IsLanding() && landingFrames < 120) {
        Frames(1);
        ++landingFrames;
        lowestHips = std::min(lowestHips, hips->position().y);
        lowestHead = std::min(lowestHead, head->position().y);
        // The ankles stay at their standing height (0.12): the crouch bends the legs instead of
        // sinking the feet into the floor or lifting them off it.
        for (engine::Transform* foot : feet)
            EXPECT_NEAR(foot->position().y, 0.12f, 0.08f) << "frame " << landingFrames << " of the landing";
    }
    EXPECT_GT(landingFrames, 30) << "the landing holds for its landing time";

    // Standing again once the landing clip has played out.
    Frames(30);
    const float standingHips = hips->position().y;
    const float standingHead = head->position().y;
    EXPECT_NEAR(standingHips, 0.78f, 0.05f);
    EXPECT_LT(lowestHips, standingHips - 0.25f) << "the body crouches for a hard landing";
    EXPECT_LT(lowestHead, standingHead - 0.4f) << "the crouch and the bent back bring the head down";
}

TEST_F(CharacterTest, TheLookStandsOnTheFloorAndTheFeetReachForGroundOnlyOnIt) {
    Floor();
    SpawnPlayer();
    Settle();
    engine::FeetGrounder* grounder = player->Graphic()->GrounderIk();
    ASSERT_TRUE(grounder);
    // The controller keeps its skin of air under the capsule; the model stands on the floor
    // itself, so on flat ground the hips are not lowered frame after frame.
    EXPECT_NEAR(player->Graphic()->CurrentModel()->transform()->position().y, 0.f, 1e-4f);
    EXPECT_TRUE(grounder->onGround);
    EXPECT_LT(std::abs(grounder->pelvisOffset()), 1e-4f);

    TapJump();
    FramesUntil([&] { return !player->IsGrounded(); });
    EXPECT_FALSE(grounder->onGround) << "in the air the legs play as animated";
    FramesUntil([&] { return player->IsGrounded(); });
    EXPECT_TRUE(grounder->onGround);
}

// -- Ground objects ------------------------------------------------------------------------------

/// A ground that kills the character unless it is shielded, as deadly grounds
/// do.
struct DeadlyGround : engine::Component, IGroundObject {
    int landedCalls = 0;
    void OnPlayerLanded(PlayerW* player) override {
        ++landedCalls;
        player->Die(false);
    }
    bool IsSkipPlayerLanded(PlayerW* player) override { return !player->IsInvincible(); }
};

TEST_F(CharacterTest, DeadlyGroundKillsOnTheFirstGroundedFrameUnlessShielded) {
    for (const bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "unshielded");
        GameObject* ground = Box("Deadly", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
        auto* deadly = ground->AddComponent<DeadlyGround>();
        SpawnPlayer(Vec3(0.f, 2.f, 0.f));
        Frames(1);  // past the character's first frame
        player->ToggleShield(shielded);
        Frames(1);
        ASSERT_FALSE(player->IsGrounded());
        FramesUntil([&] { return deadly->landedCalls > 0; });
        if (!shielded) {
            EXPECT_FALSE(player->IsAlive());
            EXPECT_FALSE(player->IsGrounded()) << "the airborne value is kept";
            EXPECT_EQ(Animator()->CurrentState(), AnimationState::Dead);
        } else {
            EXPECT_TRUE(player->IsAlive());
            EXPECT_TRUE(player->IsGrounded());
            // Told every grounded frame, not once per landing.
            const int before = deadly->landedCalls;
            Frames(10);
            EXPECT_EQ(deadly->landedCalls, before + 10);
        }
        engine::Object::Destroy(player->gameObject());
        engine::Object::Destroy(ground);
        Frames(1);
    }
}

// -- Edge push and environment forces ------------------------------------------------------------

TEST_F(CharacterTest, StandingOnALedgeEdgePushesOffItAndTheMiddleDoesNot) {
    Box("Platform", Vec3(0.f, -0.5f, 0.f), Vec3(2.f, 1.f, 2.f));  // edge at x = 1
    Box("Low Floor", Vec3(0.f, -5.5f, 0.f), Vec3(40.f, 1.f, 40.f));
    SpawnPlayer(Vec3(0.f, 0.02f, 0.f));
    Settle();
    EXPECT_EQ(player->EnvForce(), Vec3(0.f));

    // More than NoSlipDistance of the probe's contact away from the body's
    // centre.
    player->SetPosition(Vec3(1.27f, 0.02f, 0.f), engine::IdentityQuat());
    Frames(1);
    ASSERT_TRUE(player->IsGrounded());
    EXPECT_GT(player->EnvForce().x, 0.f);
    EXPECT_NEAR(player->EnvForce().z, 0.f, 1e-4f);
    // It slides off by itself, with no input.
    FramesUntil([&] { return Position().y < -1.f; }, 240);
    EXPECT_LT(Position().y, -1.f);
}

TEST_F(CharacterTest, ForceVolumeLiftsSteadilyAndTheForceFadesAfterLeaving) {
    Floor();
    GameObject* volume = Box("Updraft", Vec3(0.f, 2.f, 0.f), Vec3(3.f, 4.f, 3.f), Vec3(-90.f, 0.f, 0.f));
    volume->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* force = volume->AddComponent<EnvironmentForceW>();
    force->constForce = 12.f;
    force->removePlayerGravity = true;
    ASSERT_NEAR(volume->transform()->forward().y, 1.f, 1e-5f);

    SpawnPlayer(Vec3(0.f, 0.02f, 0.f));
    Frames(30);
    const float y1 = Position().y;
    Frames(15);
    EXPECT_GT(Position().y, y1 + 0.2f) << "lifted";
    EXPECT_GT(player->EnvForce().y, 0.f);

    // Leave the volume (placement keeps the force); outside it fades at
    // EnvReduceSpeed (3/s).
    player->SetPosition(Vec3(10.f, 6.f, 0.f), engine::IdentityQuat());
    EXPECT_GT(player->EnvForce().y, 0.f) << "placement does not clear the environment force";
    const float f0 = player->EnvForce().y;
    Frames(60);
    EXPECT_NEAR(player->EnvForce().y, f0 * std::pow(1.f - 3.f / 60.f, 60.f), f0 * 0.02f);
}

// -- Placement, death, revive --------------------------------------------------------------------

TEST_F(CharacterTest, PlacementStopsOwnVelocityAndKeepsOnlyTheYaw) {
    Floor();
    SpawnPlayer();
    Settle();
    stick->value = Vec2(0.f, 1.f);
    Frames(5);
    stick->value = Vec2(0.f);
    player->SetPosition(Vec3(3.f, 0.02f, 4.f), engine::EulerToQuat(Vec3(30.f, 120.f, 10.f)));
    EXPECT_EQ(player->CharVelocity(), Vec3(0.f));
    const Vec3 euler = player->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, 0.f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.f, 1e-3f);
    EXPECT_NEAR(euler.y, 120.f, 1e-3f);
    EXPECT_NEAR(engine::AngleBetween(player->Graphic()->targetRotation, player->transform()->rotation()), 0.f,
                1e-3f);
    EXPECT_NEAR(Position().x, 3.f, 1e-4f);
}

TEST_F(CharacterTest, DeathIsOnceAndReviveBringsItBackWhereItIs) {
    Floor();
    SpawnPlayer();
    Settle();
    int revives = 0;
    const auto counting = PlayerW::OnRevive.Subscribe([&] { ++revives; });

    // Shielded: ignored without a trace.
    player->ToggleShield(true);
    player->Die(true);
    EXPECT_TRUE(player->IsAlive());
    player->ToggleShield(false);

    player->Die(true);
    player->Die(false);  // a second trap in the same frame
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(Animator()->CurrentState(), AnimationState::Dead);
    // Dead: input is ignored, but it still falls.
    stick->value = Vec2(0.f, 1.f);
    Frames(30);
    EXPECT_NEAR(Position().z, 0.f, 1e-3f);
    stick->value = Vec2(0.f);

    // The death screen opens a second (real time) after the death; its revive button closes
    // it and revives the character.
    Frames(40);
    RipGUI* rip = OrvikExtension::GUI::GUIController::Ins()->GetGUI<RipGUI>();
    ASSERT_NE(rip, nullptr);
    EXPECT_TRUE(rip->gameObject()->activeInHierarchy());
    OrvikExtension::GUI::GUIController::Ins()->Close<RipGUI>();
    Frames(30);
    const Vec3 where = Position();
    player->Revive();
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(player->CharVelocity().y, 0.f);
    EXPECT_NEAR(glm::length(Position() - where), 0.f, 1e-4f) << "revive does not move the character";
    // The revive opened the play screen, whose joystick area now steers (keys here).
    stick->SetEnabled(false);
    input.PressKey(engine::KeyCode::W);
    Frames(10);
    input.ReleaseKey(engine::KeyCode::W);
    EXPECT_GT(Position().z, where.z + 0.5f);
    EXPECT_EQ(Animator()->CurrentState(), AnimationState::Move);
}

TEST_F(CharacterTest, DeathScreenComesOneSecondAfterTheLastDeathAndNotAfterARevive) {
    Floor();
    SpawnPlayer();
    Settle();
    auto* screens = OrvikExtension::GUI::GUIController::Ins();
    // Made now and hidden, so that only an opening shows it.
    RipGUI* rip = screens->GetGUI<RipGUI>();
    ASSERT_NE(rip, nullptr);
    rip->gameObject()->SetActive(false);
    const auto ripShown = [&] { return rip->gameObject()->activeInHierarchy(); };

    // Replayed inside the delay: no screen once the second has passed.
    player->Die(true);
    Frames(20);
    player->Revive();
    Frames(60);
    EXPECT_FALSE(ripShown()) << "a revive inside the delay cancels the death screen";

    // Die, revive, die again: the screen follows the second death by a second, not the first.
    player->Die(true);
    Frames(40);
    player->Revive();
    Frames(1);
    player->Die(false);
    Frames(50);  // 91 frames after the first death, 50 after the second
    EXPECT_FALSE(ripShown());
    Frames(12);
    EXPECT_TRUE(ripShown());
    screens->Close<RipGUI>();
}

TEST_F(CharacterTest, AShieldGrantedBeforeTheFirstFrameStaysOn) {
    Floor();
    SpawnPlayer();
    player->ToggleShield(true);  // e.g. a revive's shield booster during start-up
    Frames(2);
    EXPECT_TRUE(player->IsInvincible());
    ASSERT_NE(player->shield.Get(), nullptr);
    EXPECT_TRUE(player->shield->activeSelf());
    player->Die(true);
    EXPECT_TRUE(player->IsAlive());

    // Without one, the first frame shows none.
    engine::Object::Destroy(player->gameObject());
    Frames(1);
    SpawnPlayer();
    Frames(2);
    EXPECT_FALSE(player->IsInvincible());
    EXPECT_FALSE(player->shield->activeSelf());
}

// -- Flight --------------------------------------------------------------------------------------

TEST_F(CharacterTest, FlightHoversWhenReleasedClimbsWhenUpWinsAndNeverJumps) {
    Floor();
    SpawnPlayer(Vec3(0.f, 4.f, 0.f));
    auto jetpack = std::make_shared<VehicleDataW>();
    jetpack->ID = "jetpack";
    jetpack->Type = VehicleType::Jetpack;
    jetpack->Slot = VehicleSlot::Jetpack;
    jetpack->IsFly = true;
    jetpack->TimeUse = 60;
    player->Graphic()->SetVehicle(jetpack.get());
    ASSERT_TRUE(player->IsFlying());
    EXPECT_NEAR(player->targetMoveSpeed(), 8.f, 1e-5f);

    // Nothing held: hovers (the vertical speed eases to 0, no gravity).
    Frames(60);
    const float hoverY = Position().y;
    Frames(60);
    EXPECT_NEAR(Position().y, hoverY, 0.05f);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_EQ(player->JumpCount(), 0);

    // Up and down together: up wins.
    InputData& up = InputManagerW::Ins()->GetInputData("Up");
    InputData& down = InputManagerW::Ins()->GetInputData("Down");
    up.IsPressing = true;
    down.IsPressing = true;
    Frames(60);
    EXPECT_GT(Position().y, hoverY + 1.f);
    up.IsPressing = false;
    Frames(30);
    EXPECT_LT(player->CharVelocity().y, -2.f) << "down alone sinks";
    down.IsPressing = false;

    // The jump key does nothing in flight (it steers up instead, held).
    const float before = player->CharVelocity().y;
    TapJump();
    EXPECT_LT(player->CharVelocity().y, before + 1.f);
    EXPECT_EQ(player->JumpCount(), 0);

    // Dismounted: gravity takes over, and the long fall does not count from the
    // flight.
    player->Graphic()->RemoveVehicle();
    EXPECT_FALSE(player->IsFlying());
    FramesUntil([&] { return player->IsGrounded(); });
    EXPECT_TRUE(player->IsAlive());
}

}  // namespace
}  // namespace character_test
