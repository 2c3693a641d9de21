// The joystick base and its variants, driven by scripted touches through the real event system.
#include <cmath>

#include "engine/ui/JoystickFixed.h"
#include "engine/ui/JoystickFloating.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Records what the input hook receives.
class ProbeJoystick : public JoystickFixed {
public:
    float lastMagnitude = -1.f;
    Vec2 lastNormalised{0.f}, lastRadius{0.f};

protected:
    void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const Camera* camera) override {
        lastMagnitude = magnitude;
        lastNormalised = normalised;
        lastRadius = radius;
        // Passing the call on keeps the joystick working while it is probed: the test that uses
        // this class also checks Direction(), which would not follow the finger if the hook merely
        // recorded its arguments.
        Joystick::HandleInput(magnitude, normalised, radius, camera);
    }
};

class JoystickTest : public UiTest {
protected:
    // A 300 x 300 touch area whose background ring (200 x 200, radius 100) sits at its centre,
    // with a 60 x 60 handle; the area's centre is at canvas point (200, 300).
    template <class J>
    J* MakeJoystick(Canvas* canvas) {
        Image* area = MakeImage("Joystick", canvas, kCentre, {300, 300});
        area->color = Color(1, 1, 1, 0.01f);
        RectTransform* bg =
            MakeRect("Background", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        // The ring and the handle are both taken out of raycasts, so a touch on either lands on
        // the area's image, whose object carries the joystick component.
        bg->gameObject()->AddComponent<Image>()->raycastTarget = false;
        RectTransform* knob =
            MakeRect("Handle", bg, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
        knob->gameObject()->AddComponent<Image>()->raycastTarget = false;
        J* j = area->gameObject()->AddComponent<J>();
        j->background = bg;
        j->handle = knob;
        handle = knob;
        return j;
    }
    // Press, Drag and Release share finger id 1, so a sequence of them reads as one gesture. Each
    // queues its event and then runs a frame, so the joystick has handled it by the time the
    // helper returns.
    void Press(Vec2 p) {
        input.BeginTouch(1, p);
        Frames(1);
    }
    void Drag(Vec2 p) {
        input.MoveTouch(1, p);
        Frames(1);
    }
    void Release(Vec2 p) {
        input.EndTouch(1, p);
        Frames(1);
    }
    // Given in canvas units. They equal screen pixels while the canvas scale is 1; the test on the
    // larger screen has to multiply by 2 before pressing.
    static constexpr Vec2 kCentre{200.f, 300.f};
    RectTransform* handle = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST_F(JoystickTest, TapSetsTheOffsetAndReleaseReturnsToZero) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    Frames(1);
    // Offsets are divided by the ring's radius of 100, so (50, -20) reads as (0.5, -0.2), and the
    // handle itself moves by the same 50 and -20 units.
    Press(kCentre + Vec2(50, -20));
    EXPECT_TRUE(j->isPressed());
    ExpectNear(j->Direction(), {0.5f, -0.2f});
    ExpectNear(handle->anchoredPosition(), {50, -20});
    Release(kCentre + Vec2(50, -20));
    EXPECT_FALSE(j->isPressed());
    ExpectNear(j->Direction(), {0, 0});
    ExpectNear(handle->anchoredPosition(), {0, 0});
}

TEST_F(JoystickTest, DragBeyondTheRadiusIsClampedToTheCircle) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    j->SetHandleRange(0.5f);
    Frames(1);
    Press(kCentre);
    ExpectNear(j->Direction(), {0, 0});
    struct Case {
        Vec2 finger;
        Vec2 expected;
    };
    // Each component of a unit vector at 45 degrees, about 0.707. A finger at (-500, 500) is about
    // 707 units out and must come back as (-d, d), while (30, 40) is 50 units out and keeps its
    // length of 0.5.
    const float d = std::sqrt(0.5f);
    for (Case c : {Case{{300, 0}, {1, 0}}, Case{{0, -400}, {0, -1}}, Case{{-500, 500}, {-d, d}},
                   Case{{30, 40}, {0.3f, 0.4f}}}) {
        Drag(kCentre + c.finger);
        ExpectNear(j->Direction(), c.expected);
        // The handle travels half the radius at most (handle range 0.5).
        ExpectNear(handle->anchoredPosition(), c.expected * 100.f * 0.5f, 1e-2f);
    }
    EXPECT_LE(glm::length(j->Direction()), 1.f + 1e-5f);
}

TEST_F(JoystickTest, DeadZoneReadsZeroUpToItsEdge) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    j->SetDeadZone(-0.2f);  // the size counts
    EXPECT_FLOAT_EQ(j->DeadZone(), 0.2f);
    Frames(1);
    // The zone is measured on the length of the offset, not on each axis: (10, 10) is about 14.1
    // units out, which reads as 0.141 and falls below 0.2.
    Press(kCentre + Vec2(10, 10));
    ExpectNear(j->Direction(), {0, 0});
    ExpectNear(handle->anchoredPosition(), {0, 0});
    Drag(kCentre + Vec2(0, 19));
    EXPECT_FLOAT_EQ(j->Vertical(), 0.f);
    // Just past the edge the value is the plain 0.21. The range outside the zone is not stretched
    // to begin at zero, so the output jumps there from 0 to 0.21.
    Drag(kCentre + Vec2(0, 21));
    EXPECT_NEAR(j->Vertical(), 0.21f, 1e-4f);
}

TEST_F(JoystickTest, SnappingPicksTheEightWaySector) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    j->snapX = true;
    j->snapY = true;
    Frames(1);
    Press(kCentre);
    struct Case {
        float degreesFromRight;
        Vec2 expected;
    };
    // Sectors are 45 degrees wide and centred on the eight directions, so the borders lie at 22.5,
    // 67.5 and so on: 20 still snaps right, 30 and 60 snap to the diagonal, 70 snaps up. A
    // diagonal is (1, 1), longer than a unit vector.
    for (Case c : {Case{0, {1, 0}}, Case{20, {1, 0}}, Case{30, {1, 1}}, Case{60, {1, 1}}, Case{70, {0, 1}},
                   Case{135, {-1, 1}}, Case{185, {-1, 0}}, Case{250, {0, -1}}, Case{300, {1, -1}}}) {
        const float a = c.degreesFromRight * kDeg2Rad;
        Drag(kCentre + 60.f * Vec2(std::cos(a), std::sin(a)));
        ExpectNear(j->Direction(), c.expected);
    }
    // Off-axis options keep one axis; its snap is the sign.
    j->axisOptions = JoystickAxis::Horizontal;
    // This offset lies about 106 degrees from the right, which the eight-way sectors would snap to
    // straight up with x at 0. Expecting -1 shows that a single axis snaps by its sign instead.
    Drag(kCentre + Vec2(-20, 70));
    ExpectNear(j->Direction(), {-1, 0});
    j->snapX = false;
    Drag(kCentre + Vec2(-20, 70));
    ExpectNear(j->Direction(), {-0.2f, 0});
    ExpectNear(handle->anchoredPosition(), {-20, 0});
}

TEST_F(JoystickTest, VerticalAxisIgnoresSidewaysMovement) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    j->axisOptions = JoystickAxis::Vertical;
    Frames(1);
    Press(kCentre + Vec2(90, -30));
    ExpectNear(j->Direction(), {0, -0.3f});
}

TEST_F(JoystickTest, CallbacksComeInPressDragReleaseOrder) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    CallLog log;
    j->listeners() += j->onPointerDown.Subscribe(
        [&](PointerEventData&) { log.push_back("down " + Format("{}", j->Horizontal())); });
    j->listeners() += j->onDrag.Subscribe([&](PointerEventData&) { log.push_back("drag"); });
    // The release callback reads 0, so the value has to be cleared before the onPointerUp
    // listeners are called.
    j->listeners() += j->onPointerUp.Subscribe(
        [&](PointerEventData&) { log.push_back("up " + Format("{}", j->Horizontal())); });
    Frames(1);
    Press(kCentre + Vec2(50, 0));
    Drag(kCentre + Vec2(60, 0));
    Drag(kCentre + Vec2(70, 0));
    Release(kCentre + Vec2(70, 0));
    // The press is handled as a drag first, so the down callback already sees the value.
    EXPECT_EQ(log, (CallLog{"drag", "down 0.5", "drag", "drag", "up 0"}));
}

TEST_F(JoystickTest, InputHookGetsMagnitudeDirectionAndRadius) {
    auto* j = MakeJoystick<ProbeJoystick>(MakeCanvas());
    Frames(1);
    Press(kCentre + Vec2(0, 140));  // inside the touch area, outside the ring
    EXPECT_NEAR(j->lastMagnitude, 1.4f, 1e-4f);
    ExpectNear(j->lastNormalised, {0, 1});
    ExpectNear(j->lastRadius, {100, 100});
    ExpectNear(j->Direction(), {0, 1});
}

TEST_F(JoystickTest, ScaledCanvasMeasuresInItsOwnUnits) {
    // A 1440 x 2560 screen doubles the canvas scale: the radius is 200 pixels.
    Screen::SetSize(1440, 2560);
    // The canvas is made after the screen size is set. A press 100 pixels off the centre is then
    // 50 canvas units, half the radius, and the handle's position is also expected in canvas
    // units.
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    Frames(1);
    Press(kCentre * 2.f + Vec2(100, 0));
    ExpectNear(j->Direction(), {0.5f, 0});
    ExpectNear(handle->anchoredPosition(), {50, 0});
}

TEST_F(JoystickTest, ScreenPointToAnchoredPositionPutsTheBackgroundThere) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    Frames(1);
    const Vec2 screen(260, 210);
    j->Background()->SetAnchoredPosition(j->ScreenPointToAnchoredPosition(screen));
    const Rect r = j->Background()->GetWorldRect();
    ExpectNear(r.center(), screen);
}

TEST_F(JoystickTest, FloatingJoystickAppearsUnderTheFingerAndHides) {
    auto* j = MakeJoystick<JoystickFloating>(MakeCanvas());
    Frames(1);
    GameObject* bg = j->Background()->gameObject();
    EXPECT_FALSE(bg->activeSelf());
    const Vec2 press = kCentre + Vec2(-80, 60);
    // Both offsets stay within 150 units of the centre, so the press still hits the touch area.
    // The ring is centred on the finger, and the later drag of 40 down reads as -0.4 from there.
    Press(press);
    EXPECT_TRUE(bg->activeSelf());
    ExpectNear(j->Background()->GetWorldRect().center(), press);
    // Values are measured from where the background now is.
    ExpectNear(j->Direction(), {0, 0});
    Drag(press + Vec2(0, -40));
    ExpectNear(j->Direction(), {0, -0.4f});
    Release(press);
    EXPECT_FALSE(bg->activeSelf());
    ExpectNear(j->Direction(), {0, 0});
}

TEST_F(JoystickTest, DisablingMidDragLetsGo) {
    auto* j = MakeJoystick<JoystickFixed>(MakeCanvas());
    Frames(1);
    Press(kCentre + Vec2(80, 0));
    ASSERT_GT(j->Horizontal(), 0.5f);
    // No touch end is sent, so disabling alone has to clear the value and bring the handle home.
    j->SetEnabled(false);
    ExpectNear(j->Direction(), {0, 0});
    ExpectNear(handle->anchoredPosition(), {0, 0});
}

}  // namespace
}  // namespace engine::ui::test
