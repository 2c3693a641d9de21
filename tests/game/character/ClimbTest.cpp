// Climbing on test ledges: where the climb starts and ends, the hands, the
// refusals, and that a climb always ends (the animator leaving the climb clip
// early, or its event never coming).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "CharacterTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/physics/Physics.h"
#include "game/character/PlayerIKC2.h"
#include "game/collection/VehicleDataW.h"

namespace character_test {
namespace {

class ClimbTest : public CharacterTest {
public:
    /// A ledge in front of the spawn point: its near face at z = 1, its top at
    /// `top`.
    GameObject* Ledge(float top, float width = 4.f, float x = 0.f) {
        return Box("Ledge", Vec3(x, top * 0.5f, 2.f), Vec3(width, top, 2.f));
    }
    /// Walks toward +z until a climb starts or `frames` pass.
    bool WalkUntilClimbing(int frames = 120) {
        stick->value = Vec2(0.f, 1.f);
        FramesUntil([&] { return player->IsClimbing(); }, frames);
        stick->value = Vec2(0.f);
        return player->IsClimbing();
    }
    const ClimbConfig& Climb() const { return player->moveConfigs->ClimbConfig; }
    /// Slope in degrees of a surface normal, as the hands measure it.
    static float Slope(Vec3 normal) {
        return std::acos(std::clamp(normal.y / glm::length(normal), -1.f, 1.f)) * engine::kRad2Deg;
    }

    std::shared_ptr<VehicleDataW> flying;
};

TEST_F(ClimbTest, ClimbsAWalkedIntoLedgeFromBelowItOntoItsTop) {
    Floor();
    Ledge(1.6f);
    SpawnPlayer();
    Settle();
    LogCapture warnings(engine::LogLevel::Warning);
    ASSERT_TRUE(WalkUntilClimbing());

    // The ledge point lies on the top, between the hands, just past the edge.
    const Vec3 point = player->ClimbingPoint();
    EXPECT_NEAR(point.y, 1.6f, 0.01f);  // on the top (or its rounded edge)
    EXPECT_GT(point.z, 1.f);
    EXPECT_FALSE(player->Controller()->enabled());
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_EQ(player->JumpCount(), 0);
    EXPECT_GT(player->Graphic()->IK()->TargetHandWeight(), 0.f);
    EXPECT_FALSE(player->Graphic()->GrounderIk()->onGround) << "the legs climb as animated";

    // Snapped below the ledge: BeginOffset down, ClimbStep back from the point.
    Frames(7);
    const Vec3 hang = Position();
    EXPECT_NEAR(hang.y, point.y - Climb().BeginOffset, 1e-3f);
    EXPECT_NEAR(std::hypot(hang.x - point.x, hang.z - point.z), Climb().ClimbStep, 1e-3f);

    // The clip's "climb" event starts the pull-up; the hands let go at 70 % of
    // it, before the body arrives.
    FramesUntil([&] { return player->Graphic()->IK()->TargetHandWeight() == 0.f; });
    EXPECT_TRUE(player->IsClimbing());
    FramesUntil([&] { return !player->IsClimbing(); });
    EXPECT_NEAR(glm::length(Position() - point), 0.f, 1e-3f);
    EXPECT_TRUE(player->Controller()->enabled());
    EXPECT_EQ(Animator()->CurrentState(), AnimationState::Idle);
    EXPECT_FALSE(warnings.Contains("climb")) << "the event came; no watchdog";

    // It stands on the top and walks on.
    Frames(10);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_TRUE(player->Graphic()->GrounderIk()->onGround);
    EXPECT_NEAR(Position().y, 1.6f, 0.1f);
    stick->value = Vec2(0.f, 1.f);
    Frames(20);
    EXPECT_GT(Position().z, point.z + 0.8f);
}

TEST_F(ClimbTest, ACharacterCloserThanClimbStepKeepsItsOwnPlaceForTheStart) {
    Floor();
    Ledge(1.6f);
    SpawnPlayer();
    OwnConfigs().ClimbConfig.ClimbStep = 3.f;
    Settle();
    stick->value = Vec2(0.f, 1.f);
    Vec3 before = Position();
    for (int i = 0; i < 120 && !player->IsClimbing(); ++i) {
        before = Position();
        Frames(1);
    }
    stick->value = Vec2(0.f);
    ASSERT_TRUE(player->IsClimbing());
    const Vec3 at = Position();
    const Vec3 point = player->ClimbingPoint();
    Frames(7);
    EXPECT_NEAR(Position().x, at.x, 1e-3f);
    EXPECT_NEAR(Position().z, at.z, 1e-3f);
    EXPECT_NEAR(Position().y, point.y - Climb().BeginOffset, 1e-3f);
    (void)before;
}

TEST_F(ClimbTest, Refusals) {
    struct Case {
        const char* name;
        std::function<void(ClimbTest&)> build;
    };
    const Case cases[] = {
        // Both hands must be over the ledge: a post under one hand only.
        {"one hand over a gap", [](ClimbTest& t) { t.Ledge(1.6f, 0.2f, 0.3f); }},
        // Less than the body's height + 0.1 of room above the ledge point.
        {"low ceiling",
         [](ClimbTest& t) {
             t.Ledge(1.6f);
             t.Box("Ceiling", Vec3(0.f, 1.6f + 2.f, 2.f), Vec3(4.f, 0.2f, 2.f));
         }},
        // Falling fast (past DeadFallVelocity) along a ledge's face.
        {"falling too fast",
         [](ClimbTest& t) {
             t.Ledge(6.f);
             t.player->SetPosition(Vec3(0.f, 20.f, 0.f), engine::IdentityQuat());
         }},
        {"flying",
         [](ClimbTest& t) {
             t.Ledge(1.6f);
             t.flying = std::make_shared<VehicleDataW>();
             t.flying->IsFly = true;
             t.flying->TimeUse = 60;
             t.player->Graphic()->SetVehicle(t.flying.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        SpawnPlayer();
        c.build(*this);
        stick->value = Vec2(0.f, 1.f);
        bool climbed = false;
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            climbed = climbed || player->IsClimbing();
        }
        stick->value = Vec2(0.f);
        EXPECT_FALSE(climbed);
        // Next case on a clean land.
        engine::Object::Destroy(player->gameObject());
        engine::Object::Destroy(floor);
        for (GameObject* root : scene.RootObjects())
            if (root->name() == "Ledge" || root->name() == "Ceiling") engine::Object::Destroy(root);
        Frames(1);
    }
}

TEST_F(ClimbTest, SlopeUnderTheHandsMustBeStrictlyBelowTheThreshold) {
    // A ledge whose top is tilted sideways by 25 degrees (its face toward the
    // character stays upright); its top passes 1.6 above the floor in front of
    // the character. The threshold is set to the slope measured on that top, then
    // a little above it.
    for (const float margin : {0.f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "threshold = slope + " << margin);
        GameObject* floor = Floor();
        GameObject* ledge = Box("Ledge", Vec3(0.f, 0.717f, 2.f), Vec3(4.f, 1.6f, 2.f), Vec3(0.f, 0.f, 25.f));
        SpawnPlayer();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::SphereCast(Vec3(0.f, 4.f, 2.f), 0.1f, Vec3(0.f, -1.f, 0.f), 5.f,
                                                engine::kAllLayers, hit));
        ASSERT_NEAR(Slope(hit.normal), 25.f, 0.01f);
        OwnConfigs().ClimbConfig.AngleThreshold = Slope(hit.normal) + margin;
        stick->value = Vec2(0.f, 1.f);
        bool climbed = false;
        for (int i = 0; i < 150 && !climbed; ++i) {
            Frames(1);
            climbed = player->IsClimbing();
        }
        stick->value = Vec2(0.f);
        EXPECT_EQ(climbed, margin > 0.f);
        FramesUntil([&] { return !player->IsClimbing(); });
        engine::Object::Destroy(player->gameObject());
        engine::Object::Destroy(floor);
        engine::Object::Destroy(ledge);
        Frames(1);
    }
}

TEST_F(ClimbTest, AClimbAlwaysEnds) {
    struct Case {
        const char* name;
        // What happens right after the climb starts, before the clip's "climb"
        // event.
        std::function<void(ClimbTest&)> interrupt;
        bool expectWatchdog;
    };
    const Case cases[] = {
        // Dismounting or a skin change re-enters the unchanged state: the
        // animator leaves the
        // climb clip, whose event then never comes.
        {"vehicle change re-enters the state",
         [](ClimbTest& t) { t.player->Graphic()->CurrentModel()->RemoveVehicle(); }, false},
        {"state switched", [](ClimbTest& t) { t.Animator()->SwitchState(AnimationState::Idle); }, false},
        // The model's animator stops: no event at all; the watchdog pulls the
        // body up.
        {"no event ever", [](ClimbTest& t) { t.Animator()->EngineAnimator()->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        GameObject* ledge = Ledge(1.6f);
        SpawnPlayer();
        Settle();
        LogCapture warnings(engine::LogLevel::Warning);
        ASSERT_TRUE(WalkUntilClimbing());
        const Vec3 point = player->ClimbingPoint();
        c.interrupt(*this);
        const int frames = FramesUntil([&] { return !player->IsClimbing(); }, 600);
        EXPECT_FALSE(player->IsClimbing());
        EXPECT_LE(frames, static_cast<int>((1.5f + Climb().TimeDo + 0.2f) * 60.f));
        EXPECT_TRUE(player->Controller()->enabled());
        EXPECT_NEAR(glm::length(Position() - point), 0.f, 1e-3f);
        EXPECT_EQ(warnings.Contains("\"climb\" event"), c.expectWatchdog);
        // Play goes on.
        stick->value = Vec2(0.f, 1.f);
        Frames(20);
        stick->value = Vec2(0.f);
        EXPECT_GT(Position().z, point.z + 0.5f);
        engine::Object::Destroy(player->gameObject());
        engine::Object::Destroy(floor);
        engine::Object::Destroy(ledge);
        Frames(1);
    }
}

}  // namespace
}  // namespace character_test
