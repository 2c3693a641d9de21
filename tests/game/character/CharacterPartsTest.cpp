// The character's parts on their own: the joystick area and keyboard, the
// camera drag panel, the button flags, the follow camera's pivot and cameras,
// the animator driver, and the look (vehicles, skins, hats).
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/JoystickFixed.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CameraControllerW.h"
#include "game/character/HatManagerC2.h"
#include "game/character/InputButtonC2.h"
#include "game/character/PlayerIKC2.h"
#include "game/character/UITouchPanelC2.h"
#include "game/character/VirtualCameraControllerW.h"
#include "game/collection/HatDataW.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/collection/VehicleDataW.h"
#include "game/stage/DevSwitch.h"
#include "game/stage/GameplayManagerW.h"
#include "toolkit/Pool/RecylableObject.h"

namespace character_test {
namespace {

using engine::ui::RectTransform;

// Both anchors sit on the parent's (0, 0) corner and the pivot is the middle, so `position` is the
// rect's centre measured from that corner and `size` is its plain size. Position (180, 400) with
// size (360, 800) covers x 0 to 360 and y 0 to 800. Callers that want a child centred in its
// parent set the anchors again to 0.5.
RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// Runs the real input parts on a canvas and records what they raise: both static events are
// subscribed to, and their values land in moveLog and dragLog in the order they came. The tests
// then compare log sizes and last entries against the number of frames run.
class PartsTest : public CharacterTest {
public:
    void SetUp() override {
        CharacterTest::SetUp();
        // Left enabled, the Stick's Update would raise the same event with its zero vector, so
        // moveLog would grow by two entries a frame and its last entry could be the scripted one.
        stick->SetEnabled(false);  // the real joystick area raises the event here
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvasTransform = canvas->transform();
        // The events are static and outlive the fixture, and the lambdas hold `this`. The
        // connections are therefore members that TearDown can drop at a chosen moment.
        moves = std::make_unique<engine::Connection>(
            ControlPositionJoyStick::OnChangeMoveInput.Subscribe([this](Vec2 v) { moveLog.push_back(v); }));
        drags = std::make_unique<engine::Connection>(
            UITouchPanelC2::OnChangeInput.Subscribe([this](Vec2 v) { dragLog.push_back(v); }));
    }
    void TearDown() override {
        // Dropped before the base class clears the scene, so nothing raised while objects are
        // destroyed reaches the logs.
        moves.reset();
        drags.reset();
        CharacterTest::TearDown();
    }
    /// The joystick area on the left half of a 720 x 1280 screen, with a fixed
    /// joystick (radius 100) that the area moves to each press.
    ControlPositionJoyStick* MakeJoystickArea() {
        // Covers x 0 to 360, which leaves the right half to the camera panel. The touches at (150,
        // 300) fall inside it.
        RectTransform* area = MakeRect("Joystick Area", canvasTransform, {180.f, 400.f}, {360.f, 800.f});
        area->gameObject()->AddComponent<engine::ui::Image>()->color = engine::Color(1, 1, 1, 0.01f);
        RectTransform* bg = MakeRect("Background", area->transform(), {0.f, 0.f}, {200.f, 200.f});
        bg->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The background lies on top of the area. It must not catch presses itself, because the
        // area has to receive them to move the joystick to the thumb.
        bg->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
        RectTransform* knob = MakeRect("Handle", bg->transform(), {0.f, 0.f}, {60.f, 60.f});
        // Anchored to the middle of the background, so the offset (0, 0) is the knob's rest
        // position.
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto* joystick = bg->gameObject()->AddComponent<engine::ui::JoystickFixed>();
        joystick->background = bg;
        joystick->handle = knob;
        auto* control = area->gameObject()->AddComponent<ControlPositionJoyStick>();
        control->SetMainJoyStick(joystick);
        return control;
    }
    UITouchPanelC2* MakeCameraPanel() {
        // Covers x 360 to 720 over the full height of 1280, so it shares no ground with the
        // joystick area.
        RectTransform* panel = MakeRect("Camera Panel", canvasTransform, {540.f, 640.f}, {360.f, 1280.f});
        panel->gameObject()->AddComponent<engine::ui::Image>()->color = engine::Color(1, 1, 1, 0.01f);
        return panel->gameObject()->AddComponent<UITouchPanelC2>();
    }

    engine::Transform* canvasTransform = nullptr;
    std::vector<Vec2> moveLog;
    std::vector<Vec2> dragLog;
    std::unique_ptr<engine::Connection> moves, drags;
};

// Compares per component and goes on after a failure. The default tolerance suits values that come
// straight from keys or pixel differences; joystick readings pass 0.02, which is 2 pixels on a
// radius of 100.
void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// -- Joystick area and keyboard ------------------------------------------------------------------

TEST_F(PartsTest, MoveEventFiresEveryFrameAndKeysWinOverTheJoystick) {
    MakeJoystickArea();
    Frames(3);
    ASSERT_EQ(moveLog.size(), 3u) << "every frame, also with no input";
    for (Vec2 v : moveLog) ExpectNear(v, {0.f, 0.f});

    // A thumb lands and drags half a radius right of where it landed.
    input.BeginTouch(0, {150.f, 300.f});
    // The press gets a frame of its own so the joystick is moved to (150, 300) before the drag.
    // The move to (200, 300) is then 50 pixels of a radius of 100, hence 0.5.
    Frames(1);
    input.MoveTouch(0, {200.f, 300.f});
    Frames(1);
    ExpectNear(moveLog.back(), {0.5f, 0.f}, 0.02f);

    // Keys override it completely; a diagonal has length 1.
    struct Case {
        std::vector<engine::KeyCode> keys;
        Vec2 expected;
    };
    // About 0.707. Two keys at once must give (d, d), of length 1, and not (1, 1), of length 1.41,
    // which would make diagonal running faster.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{engine::KeyCode::W}, {0.f, 1.f}},
        {{engine::KeyCode::A}, {-1.f, 0.f}},
        {{engine::KeyCode::W, engine::KeyCode::D}, {d, d}},
        {{engine::KeyCode::DownArrow, engine::KeyCode::LeftArrow}, {-d, -d}},
    };
    // Finger 0 stays down through the whole loop, so the joystick still holds (0.5, 0) underneath
    // and has to come back unchanged after each case.
    for (const Case& c : cases) {
        for (engine::KeyCode k : c.keys) input.PressKey(k);
        Frames(1);
        ExpectNear(moveLog.back(), c.expected);
        // Released: the very next frame is the joystick's again (raw keys, no
        // smoothing tail).
        for (engine::KeyCode k : c.keys) input.ReleaseKey(k);
        Frames(1);
        ExpectNear(moveLog.back(), {0.5f, 0.f}, 0.02f);
    }

    // Leaving the application releases the joystick: the character stops.
    input.SetFocus(false);
    // The touch is not ended here, so the zero read below comes from the loss of focus and not
    // from a lifted finger.
    Frames(1);
    input.SetFocus(true);
    Frames(1);
    ExpectNear(moveLog.back(), {0.f, 0.f});
}

TEST_F(PartsTest, KeyboardDrivesTheCharacterAndReleasingAKeyStopsItTheSameFrame) {
    // The scripted Stick is off in this fixture, so the keys reach the character through the
    // joystick area's event. Without the area nothing would raise it and the character would stand
    // still.
    MakeJoystickArea();
    Floor();
    SpawnPlayer();
    Settle();
    input.PressKey(engine::KeyCode::W);
    Frames(30);
    EXPECT_GT(Position().z, 2.f);
    input.ReleaseKey(engine::KeyCode::W);
    Frames(1);
    // An exact zero one frame after the release: the stop has no slowing-down tail, neither in the
    // key reading nor in the character's speed.
    EXPECT_EQ(player->CharVelocity().z, 0.f);
}

// -- Camera drag panel ---------------------------------------------------------------------------

TEST_F(PartsTest, CameraPanelSwallowsTheFirstMoveAndReportsPixelDeltas) {
    MakeCameraPanel();
    Frames(1);
    input.BeginTouch(0, {500.f, 600.f});
    Frames(1);
    input.MoveTouch(0, {510.f, 600.f});
    Frames(1);
    EXPECT_TRUE(dragLog.empty()) << "the first movement only re-bases";
    // From (510, 600) to (515, 603) is (5, 3). The 10 pixels before it were used up as the new
    // base and are not added in later.
    input.MoveTouch(0, {515.f, 603.f});
    Frames(1);
    ASSERT_EQ(dragLog.size(), 1u);
    ExpectNear(dragLog[0], {5.f, 3.f});
    Frames(3);
    EXPECT_EQ(dragLog.size(), 1u) << "no movement, nothing reported";
    input.EndTouch(0, {515.f, 603.f});
    Frames(2);
    // The jump from the old finger position (515, 603) to (400, 200) must not show up as a drag,
    // and neither does the one-pixel move that follows, which sets the new base.
    input.BeginTouch(0, {400.f, 200.f});
    Frames(1);
    input.MoveTouch(0, {401.f, 200.f});
    Frames(1);
    EXPECT_EQ(dragLog.size(), 1u) << "a new touch re-bases again";

    // Pausing the application ends the drag.
    input.SetPause(true);
    // Finger 0 is still down when the pause ends. Had the drag survived, the move from (401, 200)
    // to (450, 250) would add an entry to the log.
    Frames(1);
    input.SetPause(false);
    input.MoveTouch(0, {450.f, 250.f});
    Frames(2);
    EXPECT_EQ(dragLog.size(), 1u);
}

TEST_F(PartsTest, CameraPanelNeverTurnsAMissingFingerIntoOneHugeDrag) {
    UITouchPanelC2* panel = MakeCameraPanel();
    Frames(1);
    // The panel holds finger 0, which is not (or no longer) among the touches.
    engine::ui::PointerEventData press;
    // The press is handed straight to the panel while the input holds no touch 0. Reading the
    // absent finger as (0, 0) would report a drag of (-600, -900) from the press position.
    press.pointerId = 0;
    press.position = {600.f, 900.f};
    panel->OnPointerDown(press);
    Frames(3);
    EXPECT_TRUE(dragLog.empty()) << "a lifted finger must not read as (0, 0)";
    // The finger shows up again elsewhere: that position re-bases; deltas start
    // from it.
    input.BeginTouch(0, {300.f, 200.f});
    // x = 300 is left of the panel, which starts at 360, so this touch is no new press on it. It
    // is followed because the panel still holds finger 0. This frame sets the base at (300, 200),
    // and the next move to (304, 202) gives (4, 2).
    Frames(1);
    input.MoveTouch(0, {304.f, 202.f});
    Frames(1);
    ASSERT_EQ(dragLog.size(), 1u);
    ExpectNear(dragLog[0], {4.f, 2.f});
}

// -- Button flags --------------------------------------------------------------------------------

TEST_F(PartsTest, JumpIsPressedForExactlyOneFrameFromKeyOrButton) {
    InputManagerW* in = InputManagerW::Ins();
    std::vector<int> seen;
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 0) input.PressKey(engine::KeyCode::Space);
        Frames(1);
        // IsPressedJump marks the frame of the press, while IsPressingUp stays true as long as the
        // key is held. Four frames with Space down therefore read 1, 0, 0, 0 for the first and
        // true throughout for the second.
        seen.push_back(in->IsPressedJump ? 1 : 0);
        EXPECT_TRUE(in->IsPressingUp) << "Space held is also Up";
    }
    input.ReleaseKey(engine::KeyCode::Space);
    // The flags are refreshed by running a frame, so the release is not visible before this one.
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_FALSE(in->IsPressingUp);

    // The on-screen buttons fill the records of their ids.
    GameObject* jumpObject = MakeRect("Jump", canvasTransform, {600.f, 100.f}, {100.f, 100.f})->gameObject();
    jumpObject->AddComponent<engine::ui::Image>();
    auto* jump = jumpObject->AddComponent<InputButtonC2>();
    // The ID is the whole link between the button and its readers: IsPressing("Jump") and the jump
    // flag follow this button because the strings match, and "Down" feeds IsPressingDown in the
    // same way.
    jump->ID = "Jump";
    GameObject* downObject = MakeRect("Down", canvasTransform, {600.f, 300.f}, {100.f, 100.f})->gameObject();
    downObject->AddComponent<engine::ui::Image>();
    downObject->AddComponent<InputButtonC2>()->ID = "Down";
    Frames(1);
    seen.clear();
    input.BeginTouch(0, {600.f, 100.f});
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        seen.push_back(in->IsPressedJump ? 1 : 0);
        // The held state by ID lasts as long as the touch, unlike the jump flag recorded on the
        // line above, which drops after one frame.
        EXPECT_TRUE(in->IsPressing("Jump"));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 0}));
    input.EndTouch(0, {600.f, 100.f});
    Frames(2);
    EXPECT_FALSE(in->IsPressing("Jump"));
    input.BeginTouch(0, {600.f, 300.f});
    Frames(2);
    EXPECT_TRUE(in->IsPressingDown);
    EXPECT_FALSE(in->IsPressedJump);
    input.EndTouch(0, {600.f, 300.f});
    Frames(2);
    EXPECT_FALSE(in->IsPressingDown);
    // An id nobody presses reads false.
    EXPECT_FALSE(in->IsPressing("Nobody"));
}

// -- Cameras -------------------------------------------------------------------------------------

class CameraTest : public CharacterTest {
public:
    // Puts a CameraBrain on the main camera and builds a controller with `count` virtual cameras
    // as children of its rig. The tests call it before SpawnPlayer, so the controller is in place
    // when the pivot refocuses on its start.
    void SetUpCameras(int count) {
        // Half a second is 30 frames at the fixture's 60 per second: one frame after a switch the
        // blend is still running, and after 60 it is over.
        camera->gameObject()->AddComponent<engine::CameraBrain>()->defaultBlendTime = 0.5f;
        GameObject* rig = GameObject::Create("Rig");
        rig->SetActive(false);  // fields first, then the singleton's set-up
        auto* controller = rig->AddComponent<VirtualCameraControllerW>();
        for (int i = 0; i < count; ++i) {
            GameObject* cam = GameObject::Create("Cam" + std::to_string(i), rig->transform());
            controller->cameras.emplace_back(cam->AddComponent<engine::VirtualCamera>());
        }
        rig->SetActive(true);
        cameras = controller;
    }
    VirtualCameraControllerW* cameras = nullptr;
};

TEST_F(CameraTest, PitchIsClampedYawIsNotAndSensitivityMapsTheSetting) {
    SetUpCameras(2);
    Floor();
    SpawnPlayer();
    CameraControllerW* pivot = player->CamFollow();
    ASSERT_NE(pivot, nullptr);
    // Lets the pivot run its start before the test changes its settings and angles.
    Frames(1);

    // Setting 0 and 1 map to base -/+ range.
    pivot->UpdateRotateStrength(0.f);
    EXPECT_NEAR(pivot->RotateStrength(), pivot->baseRotateStrength - pivot->rotateStrengthRange, 1e-6f);
    pivot->UpdateRotateStrength(1.f);
    EXPECT_NEAR(pivot->RotateStrength(), pivot->baseRotateStrength + pivot->rotateStrengthRange, 1e-6f);

    // The event is raised directly, so no panel or touch is needed. The drag is far longer than
    // the clamp allows, and the target must stop at exactly 88.
    UITouchPanelC2::OnChangeInput.Invoke(Vec2(0.f, -100000.f));  // drag far down: pitch up
    EXPECT_EQ(pivot->TargetAngle().x, 88.f);
    UITouchPanelC2::OnChangeInput.Invoke(Vec2(0.f, 100000.f));
    EXPECT_EQ(pivot->TargetAngle().x, -88.f);
    // The strength is in degrees per pixel, so 360 / perPixel pixels make one full turn and ten
    // such drags add up to 3600. It is read after the setting was changed to 1, since that is the
    // value the drags use.
    const float perPixel = pivot->RotateStrength();
    for (int i = 0; i < 10; ++i) UITouchPanelC2::OnChangeInput.Invoke(Vec2(360.f / perPixel, 0.f));
    EXPECT_NEAR(pivot->TargetAngle().y, 3600.f, 0.1f) << "several full turns, no wrap";

    // The pivot eases toward the wanted angles.
    UITouchPanelC2::OnChangeInput.Invoke(Vec2(0.f, (-88.f - 30.f) / perPixel));  // to a pitch of 30
    // The drag of -118 / perPixel pixels raises the pitch by 118 degrees, from the clamp at -88 to
    // 30. This works out because the clamped target keeps no trace of the excess drag. The 60
    // frames give the easing time to come within half a degree.
    Frames(60);
    EXPECT_NEAR(pivot->transform()->localEulerAngles().x, 30.f, 0.5f);
}

TEST_F(CameraTest, TheFirstPlacementCutsTheViewToTheCharacterLaterOnesBlend) {
    SetUpCameras(2);
    Floor();
    Box("Far floor", Vec3(200.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
    Box("Farther floor", Vec3(400.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
    // This places the character through the overload that takes a position and a rotation, which
    // does not use up the cut. The placement with refocus further down still counts as the first.
    SpawnPlayer();
    Frames(30);
    auto* brain = camera->gameObject()->GetComponent<engine::CameraBrain>();
    auto distanceToCharacter = [&] {
        return glm::length(camera->transform()->position() - player->transform()->position());
    };
    // A precondition: if the view did not start near the character, the distances measured later
    // would say nothing about cutting or blending.
    ASSERT_LT(distanceToCharacter(), 20.f);

    // The stage the game starts on, far from where the view was: there at once.
    GameObject* start = GameObject::Create("Start");
    start->transform()->SetPosition(Vec3(200.f, 0.f, 0.f));
    player->SetPosition(start->transform(), /*refocus=*/true);
    Frames(1);
    // Being close after one frame is not enough, as a cut also leaves no blend running.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_LT(distanceToCharacter(), 20.f) << "the view cut to the first placement";

    // Later placements (a replay, a skip) blend as a refocus does.
    start->transform()->SetPosition(Vec3(400.f, 0.f, 0.f));
    player->SetPosition(start->transform(), /*refocus=*/true);
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    // The jump is 200 units and one frame of a 30-frame blend has passed, so the view must still
    // be more than half the way off.
    EXPECT_GT(distanceToCharacter(), 100.f) << "still on its way";
    // Twice the blend time, so the blend has ended and the view has caught up.
    Frames(60);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_LT(distanceToCharacter(), 20.f);
}

TEST_F(CameraTest, RefocusAlternatesTheCamerasAndResetsTheView) {
    for (const int count : {2, 1}) {
        SCOPED_TRACE(testing::Message() << count << " cameras");
        SetUpCameras(count);
        Floor();
        SpawnPlayer();
        Frames(1);  // the pivot's start refocuses once
        CameraControllerW* pivot = player->CamFollow();
        // The log starts after the pivot's own refocus. With two cameras that one has already
        // switched from index 0 to 1, so the three refocuses below give 0, 1, 0.
        std::vector<int> indices{cameras->CurrentCameraIndex()};
        std::vector<int> serials{cameras->CurrentCamera()->activationSerial()};
        for (int i = 0; i < 3; ++i) {
            // Moves the target angles away from their defaults first; otherwise the reset checked
            // below could pass without doing anything.
            UITouchPanelC2::OnChangeInput.Invoke(Vec2(50.f, 20.f));
            // The character is placed where it already stands, so what changes is the view and not
            // the position.
            player->SetPosition(player->transform(), /*refocus=*/true);
            indices.push_back(cameras->CurrentCameraIndex());
            serials.push_back(cameras->CurrentCamera()->activationSerial());
            // No frame runs between the refocus and these checks. The wanted pitch is already 18
            // while the pivot itself is still unrotated, because the easing toward the target
            // happens in later frames.
            EXPECT_EQ(pivot->TargetAngle(), Vec3(18.f, 0.f, 0.f));
            EXPECT_NEAR(engine::AngleBetween(pivot->transform()->localRotation(), engine::IdentityQuat()),
                        0.f, 1e-3f);
            EXPECT_EQ(cameras->CurrentCamera()->Follow(), pivot->transform());
            EXPECT_EQ(cameras->CurrentCamera()->LookAt(), pivot->transform());
        }
        if (count == 2) {
            EXPECT_EQ(indices, (std::vector<int>{1, 0, 1, 0}));
        }
        if (count == 1) {
            EXPECT_EQ(indices, (std::vector<int>{0, 0, 0, 0}));
            // The one camera is disabled and enabled again: a new activation each
            // time.
            for (size_t i = 1; i < serials.size(); ++i) EXPECT_GT(serials[i], serials[i - 1]);
        }
        // Field of view and view distance reach every camera.
        cameras->UpdateFovSetting(1.f);
        // A setting of 1 gives the full maxFOV, and switching the view off pulls the distance to
        // 0. The loop checks the idle camera too, since the next refocus may switch to it.
        cameras->ToggleView(false);
        for (auto& cam : cameras->cameras) {
            EXPECT_EQ(cam->lens.fieldOfView, cameras->maxFOV);
            EXPECT_EQ(cam->body.cameraDistance, 0.f);
        }
        // The second pass needs a fresh world. Clearing the scene also destroys the main camera
        // and the input manager made in SetUp, so both are built again here. The Stick is not, as
        // this test makes no use of it.
        scene.Clear();
        engine::Scene::SetActive(&scene);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        GameObject::Create("Input")->AddComponent<InputManagerW>();
    }
}

// -- Animator driver -----------------------------------------------------------------------------

TEST_F(CharacterTest, AnimatorFiresChangeStateOnlyWhenItMustAndEasesTheMoveSpeed) {
    Floor();
    SpawnPlayer();
    Frames(2);
    player->SetIsActivated(false);  // the character would ask for a speed of 1 every frame
    CharacterAnimatorW* a = Animator();
    engine::Animator* engineAnimator = a->EngineAnimator();
    const int changeState = engine::Animator::StringToHash("ChangeState");
    // Reads the trigger and resets it in one go, so each step starts with it clear and a late
    // answer cannot be credited to the next step.
    const auto fired = [&] {
        const bool set = engineAnimator->GetBool(changeState);
        engineAnimator->ResetTrigger(changeState);
        return set;
    };
    // Throws away a trigger that spawning and the first frames may have left set.
    fired();
    struct Step {
        const char* what;
        std::function<void()> call;
        bool fires;
    };
    // The order matters, since each expectation rests on the state the step before left behind.
    // Repeating ChangeState(Move) or Fall(Hard) changes nothing and stays silent; SwitchState
    // fires even for the current state, and a new vehicle fires although the state remains
    // HardFalling.
    const Step steps[] = {
        {"ChangeState(Move)", [&] { a->ChangeState(AnimationState::Move); }, true},
        {"ChangeState(Move) again", [&] { a->ChangeState(AnimationState::Move); }, false},
        {"SwitchState(Move)", [&] { a->SwitchState(AnimationState::Move); }, true},
        {"Fall(Hard)", [&] { a->Fall(FallingType::Hard); }, true},
        {"Fall(Hard) again", [&] { a->Fall(FallingType::Hard); }, false},
        {"ChangeVehicle(Jetpack)", [&] { a->ChangeVehicle(VehicleType::Jetpack); }, true},
    };
    for (const Step& s : steps) {
        s.call();
        EXPECT_EQ(fired(), s.fires) << s.what;
    }
    // A literal 4 instead of the enum, so renumbering VehicleType would fail here rather than
    // silently select other animations.
    EXPECT_EQ(engineAnimator->GetInteger("VehicleType"), 4);
    EXPECT_EQ(engineAnimator->GetInteger("State"), static_cast<int>(AnimationState::HardFalling));

    // "MoveSpeed" approaches its target at about 5 per second.
    a->SetSpeed(0.f);
    // Two seconds toward 0 leave practically nothing of the earlier speed, which the formula below
    // relies on as its starting point.
    Frames(120);
    a->SetSpeed(1.f);
    Frames(12);
    // Each frame closes 5/60, or 1/12, of the remaining gap. After 12 frames (11/12)^12, about
    // 0.352, is left, so the speed is about 0.648.
    EXPECT_NEAR(engineAnimator->GetFloat("MoveSpeed"), 1.f - std::pow(1.f - 5.f / 60.f, 12.f), 0.01f);
}

// -- Look ----------------------------------------------------------------------------------------

class LookTest : public CharacterTest {
public:
    /// An inactive template with a poolable root, standing in for a vehicle or
    /// hat model.
    engine::AssetRef<GameObject> PooledTemplate(const std::string& name) {
        GameObject* t = GameObject::Create(name);
        t->AddComponent<OrvikExtension::RecylableObject>();
        t->SetActive(false);
        // The reference is weak and the scene owns the template, so the template has to stay in
        // the scene for as long as a record uses it.
        return engine::AssetRef<GameObject>(name, engine::WeakRef<GameObject>(t));
    }
    // `flies` picks a matching ID, type, slot and fly flag together, so a record cannot mix the
    // two kinds. `seconds` is the ride time: the tests pass 1 to see a ride run out and 60 to keep
    // the count-down out of the way.
    std::shared_ptr<VehicleDataW> Vehicle(bool flies, bool alwaysOn, int seconds = 5) {
        auto v = std::make_shared<VehicleDataW>();
        v->ID = flies ? "jetpack" : "scooter";
        v->Type = flies ? VehicleType::Jetpack : VehicleType::Scooter;
        v->Slot = flies ? VehicleSlot::Jetpack : VehicleSlot::Foot;
        v->IsFly = flies;
        v->AlwayTurnOn = alwaysOn;
        v->TimeUse = seconds;
        v->Model = PooledTemplate(v->ID + " model");
        return v;
    }
};

TEST_F(LookTest, MountingAndDismountingRaiseTheirEventsInOrderAndTheCountDownEndsTheRide) {
    Floor();
    SpawnPlayer();
    Frames(2);
    std::vector<std::string> log;
    const auto c1 = CharacterGraphicW::OnEquipVehicle.Subscribe([&] { log.push_back("equip"); });
    const auto c2 = CharacterGraphicW::OnRemoveVehicle.Subscribe([&] { log.push_back("remove"); });
    const auto c3 =
        CharacterGraphicW::OnToggleFly.Subscribe([&](bool f) { log.push_back(f ? "fly on" : "fly off"); });

    auto scooter = Vehicle(false, false, 1);
    CharacterGraphicW* graphic = player->Graphic();
    graphic->SetVehicle(scooter.get());
    // A vehicle that does not fly still announces "fly off", and the equip event comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"equip", "fly off"}));
    CharacterModelW* model = graphic->CurrentModel();
    EXPECT_EQ(model->vehicleModels.size(), model->footSlots.size()) << "a copy on every foot slot";
    EXPECT_EQ(model->footSlots.size(), 2u);
    EXPECT_EQ(Animator()->EngineAnimator()->GetInteger("VehicleType"),
              static_cast<int>(VehicleType::Scooter));
    EXPECT_NEAR(player->targetMoveSpeed(), 8.f, 1e-5f);
    EXPECT_FALSE(player->IsFlying());

    // Mounting another replaces it; the count-down ends the ride.
    auto jetpack = Vehicle(true, false, 1);
    log.clear();
    graphic->SetVehicle(jetpack.get());
    // Replacing a ride raises no "remove" for the scooter; listeners get just the new equip and
    // the new fly state.
    EXPECT_EQ(log, (std::vector<std::string>{"equip", "fly on"}));
    EXPECT_EQ(model->vehicleModels.size(), model->jetpackSlots.size());
    log.clear();
    // 70 frames are about 1.17 seconds, just past the one-second ride.
    Frames(70);
    // The end runs the other way round from mounting: flying is switched off before the removal is
    // announced.
    EXPECT_EQ(log, (std::vector<std::string>{"fly off", "remove"}));
    EXPECT_FALSE(graphic->HasVehicle());
    EXPECT_TRUE(model->vehicleModels.empty());
    EXPECT_EQ(Animator()->EngineAnimator()->GetInteger("VehicleType"), static_cast<int>(VehicleType::Foot));
}

TEST_F(LookTest, VehicleHidesWhileLandingUnlessAlwaysOnAndPopsBackWithAnOvershoot) {
    Floor();
    SpawnPlayer();
    Frames(2);
    for (const bool alwaysOn : {false, true}) {
        SCOPED_TRACE(alwaysOn ? "always on" : "hides");
        auto scooter = Vehicle(false, alwaysOn, 60);
        player->Graphic()->SetVehicle(scooter.get());
        CharacterModelW* model = player->Graphic()->CurrentModel();
        // Hiding works on the slot object that carries the vehicle, so its active flag and scale
        // are what the test watches.
        GameObject* slot = model->footSlots[0].Get();
        Frames(2);
        Animator()->Landing(LandingType::Hard);
        Frames(2);
        EXPECT_EQ(slot->activeSelf(), alwaysOn);
        FramesUntil([&] { return !Animator()->IsLanding(); });
        Frames(1);
        EXPECT_TRUE(slot->activeSelf());
        if (!alwaysOn) {
            float biggest = 0.f;
            for (int i = 0; i < 24; ++i) {
                // The scale is sampled over 24 frames, 0.4 seconds, and the largest value kept,
                // since the peak above 1 lasts a few frames and a single reading could miss it.
                // The check after the loop shows that it settles back to 1.
                biggest = std::max(biggest, slot->transform()->localScale().x);
                Frames(1);
            }
            EXPECT_GT(biggest, 1.01f) << "out-back overshoot";
            EXPECT_NEAR(slot->transform()->localScale().x, 1.f, 1e-3f);
        }
        // Taken off inside the loop because the scooter record is released at the end of each
        // pass.
        player->Graphic()->RemoveVehicle();
    }
}

TEST_F(LookTest, SkinChangeKeepsTheRideAndSpeedAndBadSkinsOrHatsAreLoggedNotFatal) {
    Floor();
    SpawnPlayer();
    Frames(2);
    CharacterGraphicW* graphic = player->Graphic();
    CharacterModelW* first = graphic->CurrentModel();

    // Bad input: logged, the current model stays.
    {
        LogCapture errors;
        graphic->ChangeModel(nullptr);
        SkinDataW noModel;
        noModel.ID = "broken";
        graphic->ChangeModel(&noModel);
        EXPECT_EQ(graphic->CurrentModel(), first);
        EXPECT_TRUE(errors.Contains("broken"));
        HatDataW hat;
        hat.ID = "crown";
        // Outside the two hat slots the models have, so using it as an index without a check would
        // read past the list.
        hat.Slot = static_cast<HatSlot>(7);
        hat.ModelPrefab = PooledTemplate("crown model");
        graphic->ChangeHat(&hat);
        EXPECT_TRUE(errors.Contains("crown"));
        Frames(2);
    }

    // A skin whose model is a copy of the shipped one; riding and moving while it
    // changes.
    GameObject* skinTemplate = engine::Instantiate(first->gameObject());
    // The copy was taken before a vehicle was mounted, so it carries no vehicle models of its own.
    // The two counted on the new model later must come from carrying the ride over.
    skinTemplate->SetActive(false);
    skinTemplate->SetName("Skin Copy");  // pooled by name: a skin's model has a name of its own
    SkinDataW skin;
    skin.ID = "copy";
    skin.ModelPrefab = engine::AssetRef<GameObject>("copy", engine::WeakRef<GameObject>(skinTemplate));
    auto scooter = Vehicle(false, false, 60);
    graphic->SetVehicle(scooter.get());
    stick->value = Vec2(0.f, 1.f);
    Frames(30);
    graphic->ChangeModel(&skin);
    CharacterModelW* second = graphic->CurrentModel();
    ASSERT_NE(second, first);
    // The old model is switched off, not destroyed, so reading `first` here is still valid.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(second->CurrentVehicle(), scooter.get());
    EXPECT_EQ(second->vehicleModels.size(), 2u);
    EXPECT_EQ(second->transform()->parent(), graphic->transform());
    // Even if the new animator started from a speed of 0, 60 frames would leave (11/12)^60, about
    // 0.005, of the gap, well inside the tolerance of 0.05.
    Frames(60);
    EXPECT_NEAR(second->Animator()->MoveSpeed(), 1.f, 0.05f);
    EXPECT_EQ(second->Animator()->CurrentState(), AnimationState::Move);
    // The hands now drive the new model.
    EXPECT_EQ(graphic->IK()->ik.Get(), second->fullBodyBipedIK.Get());
    stick->value = Vec2(0.f);
}

/// Every shipped skin, hat and vehicle puts its model on the character: a skin becomes the live
/// model with every attachment point, a hat lands on its slot, a vehicle on its slot's points.
TEST_F(LookTest, EveryShippedSkinHatAndVehicleDressesTheCharacter) {
    Floor();
    SpawnPlayer();
    Frames(2);
    CharacterGraphicW* graphic = player->Graphic();
    // Stays alive to the end of the test, so an error logged while loading or dressing any of the
    // records fails the last check.
    LogCapture errors;
    auto skins = engine::Resources::Load<ListShopDataW>("Datas/_List/Skins");
    auto hats = engine::Resources::Load<ListShopDataW>("Datas/_List/Hats");
    ASSERT_TRUE(skins && hats);
    // Lower bounds, so skins and hats can be added to the lists without touching the test.
    EXPECT_GE(skins->Datas.size(), 8u);
    EXPECT_GE(hats->Datas.size(), 6u);
    for (const auto& record : skins->Datas) {
        SCOPED_TRACE(record->ID);
        CharacterModelW* before = graphic->CurrentModel();
        // A record of another type makes the cast null. ChangeModel then logs and keeps the
        // current model, and the ASSERT_NE against `before` reports it under the record's ID.
        graphic->ChangeModel(dynamic_cast<SkinDataW*>(record.get()));
        CharacterModelW* model = graphic->CurrentModel();
        ASSERT_NE(model, before);
        EXPECT_NE(model->Animator(), nullptr);
        EXPECT_NE(model->fullBodyBipedIK.Get(), nullptr);
        ASSERT_NE(model->hatManager.Get(), nullptr);
        EXPECT_EQ(model->hatManager->slots.size(), 2u);
        for (const auto& slot : model->hatManager->slots) EXPECT_NE(slot.Get(), nullptr);
        for (const VehicleSlot slot :
             {VehicleSlot::Normal, VehicleSlot::Foot, VehicleSlot::Jetpack, VehicleSlot::HoverBike})
            EXPECT_FALSE(model->GetVehicleSlots(slot).empty());
        Frames(2);
        EXPECT_EQ(model->Animator()->CurrentState(), AnimationState::Idle);
    }
    // The hats and vehicles are tried on the last skin of the list; the loop above checked the
    // attachment points of the others.
    CharacterModelW* model = graphic->CurrentModel();
    for (const auto& record : hats->Datas) {
        SCOPED_TRACE(record->ID);
        auto* hat = dynamic_cast<HatDataW*>(record.get());
        ASSERT_NE(hat, nullptr);
        graphic->ChangeHat(hat);
        OrvikExtension::RecylableObject* worn = model->hatManager->currentHat.Get();
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->transform()->parent(),
                  model->hatManager->slots[static_cast<int>(hat->Slot)]->transform());
    }
    for (const char* path : {"Datas/Vehicles/Jetpack", "Datas/Vehicles/HoverBike", "Datas/Vehicles/Scooter",
                             "Datas/Vehicles/Pattin"}) {
        SCOPED_TRACE(path);
        auto vehicle = engine::Resources::Load<VehicleDataW>(path);
        ASSERT_NE(vehicle, nullptr);
        graphic->SetVehicle(vehicle.get());
        EXPECT_EQ(model->vehicleModels.size(), model->GetVehicleSlots(vehicle->Slot).size());
        for (const auto& copy : model->vehicleModels) EXPECT_NE(copy.Get(), nullptr);
        Frames(2);
        graphic->RemoveVehicle();
    }
    // The message is built just when the check fails, which is when there is at least one line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(LookTest, VehicleKeysMountTheListedVehiclesOnlyWithTheDevelopmentSwitch) {
    Floor();
    SpawnPlayer();
    auto* gameplay = GameObject::Create("Gameplay Manager")->AddComponent<GameplayManagerW>();
    gameplay->player.Reset(player);
    auto jetpack = Vehicle(true, false, 60);
    auto scooter = Vehicle(false, false, 60);
    // The order decides the keys: V with 1 takes the jetpack at index 0, V with 2 the scooter at
    // index 1.
    gameplay->vehicles = {jetpack, scooter};
    Frames(2);
    CharacterGraphicW* graphic = player->Graphic();
    // V goes down a frame earlier so that it is already held when the second key is pressed. The
    // last frame lets both releases register, so the next chord starts as a fresh press.
    auto chord = [&](engine::KeyCode second) {
        input.PressKey(engine::KeyCode::V);
        Frames(1);
        input.PressKey(second);
        Frames(1);
        input.ReleaseKey(second);
        input.ReleaseKey(engine::KeyCode::V);
        Frames(1);
    };
    struct Case {
        bool devOn;
        engine::KeyCode key;
        const VehicleDataW* expected;
    };
    // The cases run in this order on one character, and the ride carries over: Alpha4 expects the
    // scooter because the case before mounted it and index 3 is past the two listed vehicles.
    const Case cases[] = {
        {false, engine::KeyCode::Alpha1, nullptr},       // players' keys change nothing
        {true, engine::KeyCode::Alpha1, jetpack.get()},  // vehicles[0]
        {true, engine::KeyCode::Alpha2, scooter.get()},  // replaces the ride
        {true, engine::KeyCode::Alpha4, scooter.get()},  // past the list: nothing happens
        {true, engine::KeyCode::R, nullptr},             // taken off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        DevSwitch::SetOn(c.devOn);
        chord(c.key);
        EXPECT_EQ(graphic->CurrentVehicle(), c.expected);
    }
    // The digit alone mounts nothing.
    input.PressKey(engine::KeyCode::Alpha1);
    // The switch is still on from the last case, so the missing V is what keeps the digit from
    // mounting the jetpack.
    Frames(1);
    input.ReleaseKey(engine::KeyCode::Alpha1);
    Frames(1);
    EXPECT_FALSE(graphic->HasVehicle());
    // The switch is static and the fixture's TearDown does not reset it, so it is turned off here
    // for the tests that follow.
    DevSwitch::SetOn(false);
}

}  // namespace
}  // namespace character_test
