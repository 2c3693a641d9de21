// Raycasts and pointer events: bubbling to the nearest handler, canvas groups that block or let
// through, cancelled clicks, drags, two fingers at once, canvas order.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Drives scripted touches through small UI scenes and checks which objects hear about them. A test
// builds canvases and images, feeds touches to the input backend and runs frames so that they are
// delivered, then compares the log. Loggers and button subscriptions write into one list, so a
// comparison covers the order of events and the absence of others, not just their presence. A few
// tests ask the raycaster directly instead, and the hover tests walk a table of steps in which
// each step starts from the state the previous one left.
class EventTest : public UiTest {
protected:
    // The frame between begin and end lets the press be handled before the release arrives. The
    // last frame delivers the release, so the log is complete when this returns.
    void Tap(Vec2 p) {
        input.BeginTouch(0, p);
        Frames(1);
        input.EndTouch(0, p);
        Frames(1);
    }
    // Several loggers get the address of the same list, which is what makes the order between
    // different objects visible. The tag tells their entries apart.
    PointerLogger* AddLogger(Component* c, const std::string& tag) {
        auto* logger = c->gameObject()->AddComponent<PointerLogger>();
        logger->log = &log;
        logger->tag = tag;
        return logger;
    }
    CallLog log;
    // Holds the onClick subscriptions, whose lambdas capture the fixture and write to the log.
    // Being declared after the log, it is destroyed before it.
    ConnectionSet connections;
};

// One row of the group test. The expected list is the whole log, so an empty one demands that
// neither the button nor the background reacts. The name becomes part of the test's name and must
// stay a valid identifier fragment, without spaces.
struct GroupCase {
    const char* name;
    bool blocksRaycasts;
    bool interactable;
    bool innerGroupIgnoresParent;
    CallLog expected;
};

class CanvasGroupEventTest : public EventTest, public ::testing::WithParamInterface<GroupCase> {};

// A full-screen background with a logger; above it, inside a canvas group, a button with an
// icon (a raycast target without handlers) and a label (not a raycast target). The tap lands on
// the icon, so a click must bubble up to the button.
TEST_P(CanvasGroupEventTest, TapOnTheIconReachesTheButtonOrPassesThrough) {
    const GroupCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    Image* background = MakeImage("Background", canvas, {360, 640}, {720, 1280});
    AddLogger(background, "background");
    // Anchors from 0 to 1 with no extra size stretch the group over the whole canvas, so a child
    // placed at (360, 640) inside it lands at the same spot as one placed on the canvas.
    RectTransform* groupRect = MakeRect("Group", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = groupRect->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.blocksRaycasts;
    group->interactable = c.interactable;
    Image* buttonImage = MakeImage("Button", groupRect, {360, 640}, {200, 100});
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    connections.Add(button->onClick.Subscribe([this] { log.push_back("button click"); }));
    // The inner group sits on the button itself and keeps its default flags. Once it ignores its
    // parents, those defaults decide, which is why the button clicks although the outer group
    // neither blocks nor is interactable.
    if (c.innerGroupIgnoresParent) {
        auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
        inner->ignoreParentGroups = true;
    }
    // Re-anchoring to the middle puts the icon at 335..385 by 615..665, under the tap. Anchored to
    // the button's lower-left corner it would be centred on (260, 590), and the tap would hit the
    // button's own image, leaving the bubbling untested.
    MakeImage("Icon", buttonImage, {0, 0}, {50, 50})->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectTransform* labelRect = MakeRect("Label", buttonImage, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The label covers the whole button and comes after the icon, so as a raycast target it would
    // be hit first.
    labelRect->gameObject()->AddComponent<Text>()->raycastTarget = false;

    Tap({360, 640});
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CanvasGroupEventTest,
    ::testing::Values(GroupCase{"Blocking", true, true, false, {"button click"}},
                      GroupCase{"LetsThrough",
                                false,
                                true,
                                false,
                                {"background down 0", "background up 0", "background click 0"}},
                      // Hit but not interactable: the button takes the tap and does nothing.
                      GroupCase{"NotInteractable", true, false, false, {}},
                      // The button's own group ignores the outer one, which lets touches through.
                      GroupCase{"InnerGroupIgnoresParent", false, false, true, {"button click"}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// Back covers 50..150 on both axes and Front 80..120, so (100, 100) lies in both while (140, 140)
// lies in Back alone. Ghost is last in order and would win at both points if it were a target. The
// end of the test removes targets in two ways, by deactivating the object and by disabling only
// the graphic.
TEST_F(EventTest, RaycastFindsTheTopmostTargetAndSkipsOthers) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas, {100, 100}, {100, 100});
    Image* front = MakeImage("Front", canvas, {100, 100}, {40, 40});
    Image* ghost = MakeImage("Ghost", canvas, {100, 100}, {100, 100});
    ghost->raycastTarget = false;
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), front->gameObject());
    EXPECT_EQ(UiRaycaster::Raycast({140, 140}).gameObject.Get(), back->gameObject());
    EXPECT_FALSE(UiRaycaster::Raycast({300, 300}).isValid());
    front->gameObject()->SetActive(false);
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), back->gameObject());
    back->SetEnabled(false);
    EXPECT_FALSE(UiRaycaster::Raycast({100, 100}).isValid());
}

// Drawing and hit testing look at different properties of a group: zero alpha empties the draw
// list, while the raycast still finds the image because the group goes on blocking.
TEST_F(EventTest, FadedOutGroupsStillTakePointerEventsButDoNotDraw) {
    Canvas* canvas = MakeCanvas();
    RectTransform* groupRect = MakeRect("Faded", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    groupRect->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.f;
    Image* hitArea = MakeImage("Hit Area", groupRect, {100, 100}, {100, 100});
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), hitArea->gameObject());
    std::vector<Canvas::DrawItem> drawn;
    canvas->CollectGraphics(drawn);
    EXPECT_TRUE(drawn.empty());
}

// The upper image covers only 260..460 by 540..740, so the tap at (50, 50) misses it and falls
// through to the lower canvas.
TEST_F(EventTest, HigherSortingOrderCatchesTheTap) {
    Canvas* low = MakeCanvas(0.f, 0, "Low");
    Canvas* high = MakeCanvas(0.f, 5, "High");
    AddLogger(MakeImage("A", low, {360, 640}, {720, 1280}), "low");
    AddLogger(MakeImage("B", high, {360, 640}, {200, 200}), "high");
    Tap({360, 640});
    Tap({50, 50});
    // The new order applies to the next tap without any rebuild call. The full-screen image is now
    // in front and takes a tap on the spot that the small one caught before.
    high->sortingOrder = -1;
    Tap({360, 640});
    EXPECT_EQ(log, (CallLog{"high down 0", "high up 0", "high click 0", "low down 0", "low up 0",
                            "low click 0", "low down 0", "low up 0", "low click 0"}));
}

// The target covers 50..150, so the finger is far outside when it lifts. The pressed object still
// gets its up and its drag end, in that order, but no click between them.
TEST_F(EventTest, ReleasingOutsideGivesUpWithoutClick) {
    Canvas* canvas = MakeCanvas();
    AddLogger(MakeImage("Target", canvas, {100, 100}, {100, 100}), "target");
    input.BeginTouch(0, {100, 100});
    Frames(1);
    input.MoveTouch(0, {400, 400});
    Frames(1);
    input.EndTouch(0, {400, 400});
    Frames(1);
    EXPECT_EQ(log,
              (CallLog{"target down 0", "target begin 0", "target drag 0", "target up 0", "target end 0"}));
}

// Press and drag look for their handlers separately. The button takes the press, so the log has no
// "scroll down", while the drag goes on up to the scroll area. The item's position counts from the
// scroll area's corner at (60, 340), which puts its centre at (360, 640), under the finger.
TEST_F(EventTest, DraggingTheParentCancelsTheChildButtonsClick) {
    Canvas* canvas = MakeCanvas();
    Image* scroll = MakeImage("Scroll", canvas, {360, 640}, {600, 600});
    AddLogger(scroll, "scroll");
    Image* item = MakeImage("Item", scroll, {300, 300}, {200, 80});
    auto* button = item->gameObject()->AddComponent<Button>();
    connections.Add(button->onClick.Subscribe([this] { log.push_back("button click"); }));

    // A short move stays under the threshold: still a click.
    input.BeginTouch(0, {360, 640});
    Frames(1);
    // Four units must stay below the drag threshold. Together with the 30-unit moves of the
    // two-finger test, which do start drags, this brackets the values the threshold can take here.
    input.MoveTouch(0, {364, 640});
    Frames(1);
    input.EndTouch(0, {364, 640});
    Frames(1);
    // A long one drags the list instead.
    input.BeginTouch(0, {360, 640});
    Frames(1);
    input.MoveTouch(0, {360, 700});
    Frames(1);
    input.EndTouch(0, {360, 700});
    Frames(1);
    EXPECT_EQ(log, (CallLog{"button click", "scroll begin 0", "scroll drag 0", "scroll end 0"}));
    // Losing the click must also end the press, or the button would stay in its pressed state
    // after the finger has gone.
    EXPECT_FALSE(button->IsPressed());
}

// A joystick thumb and a camera-drag thumb at once: each finger keeps its own press and drag
// target, and lifting one does not disturb the other.
TEST_F(EventTest, TwoFingersKeepTheirOwnTargets) {
    Canvas* canvas = MakeCanvas();
    AddLogger(MakeImage("Stick", canvas, {180, 300}, {360, 600}), "stick");
    AddLogger(MakeImage("Camera", canvas, {540, 640}, {360, 1280}), "camera");

    // The touch ids are 10 and 11, yet the log says 0 and 1: handlers see a small pointer number,
    // not the id from the backend. The first finger lands on the stick (x 0..360, y 0..600), the
    // second on the camera area (x 360..720).
    input.BeginTouch(10, {150, 200});
    input.BeginTouch(11, {500, 800});
    Frames(1);
    input.MoveTouch(10, {180, 200});
    input.MoveTouch(11, {530, 800});
    Frames(1);
    EXPECT_EQ(EventSystem::Get().pressedPointerCount(), 2);
    // One finger lifts in the same frame in which the other moves. The events come out finger by
    // finger, with all of the stick's release before the camera's drag.
    input.EndTouch(10, {180, 200});
    input.MoveTouch(11, {560, 820});
    Frames(1);
    input.EndTouch(11, {560, 820});
    Frames(1);
    // Both fingers get a click although they dragged, because the object that was pressed is also
    // the one being dragged and the release is still over it. Compare the scroll test, where the
    // drag belongs to a parent.
    EXPECT_EQ(log, (CallLog{"stick down 0", "camera down 1",                                     //
                            "stick begin 0", "stick drag 0", "camera begin 1", "camera drag 1",  //
                            "stick up 0", "stick click 0", "stick end 0", "camera drag 1",       //
                            "camera up 1", "camera click 1", "camera end 1"}));
    EXPECT_EQ(EventSystem::Get().pressedPointerCount(), 0);
}

/// Logs "<tag> enter" and "<tag> exit".
class HoverLogger : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Not owned, and used unchecked by both handlers, so it has to be set before the first frame
    // with a finger down.
    CallLog* log = nullptr;
    std::string tag;
    void OnPointerEnter(PointerEventData&) override { log->push_back(tag + " enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(tag + " exit"); }
};

// A finger held still while what is under it moves (a chip sliding away, a parent scaled up by
// a pulse): it leaves what went away and enters what it is over now, frame by frame.
TEST_F(EventTest, AHeldFingerEntersAndLeavesWhatMovesUnderIt) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas, {360, 640}, {720, 1280});
    // The holder's lower-left corner is at (100, 100); the chip covers (100..200, 100..200).
    RectTransform* holder = MakeRect("Holder", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    Image* chip = MakeImage("Chip", holder, {50, 50}, {100, 100});
    for (auto [graphic, tag] : {std::pair<Image*, const char*>{back, "back"}, {chip, "chip"}}) {
        auto* logger = graphic->gameObject()->AddComponent<HoverLogger>();
        logger->log = &log;
        logger->tag = tag;
    }
    // The action is a plain function pointer, so its lambda can't capture anything and gets what
    // it changes as arguments. The events are those of that step's single frame.
    struct Step {
        const char* what;
        void (*apply)(ScriptedInputBackend&, RectTransform& holder, RectTransform& chip);
        CallLog events;
    };
    // The steps build on each other and can't be reordered: the scale and the rotation, for
    // instance, are both tested with the finger where an earlier step moved it, at (280, 280).
    const Step steps[] = {
        {"press on the chip",
         [](ScriptedInputBackend& in, RectTransform&, RectTransform&) {
             in.BeginTouch(0, {150, 150});
         },
         {"chip enter"}},
        {"held still", [](ScriptedInputBackend&, RectTransform&, RectTransform&) {}, {}},
        {"the chip slides away",
         [](ScriptedInputBackend&, RectTransform&, RectTransform& c) {
             // The position counts from the holder's corner at (100, 100), so the chip now spans x
             // 450..550, and the finger at x 150 is left over the background.
             c.SetAnchoredPosition({400, 50});
         },
         {"chip exit", "back enter"}},
        {"and back",
         [](ScriptedInputBackend&, RectTransform&, RectTransform& c) {
             c.SetAnchoredPosition({50, 50});
         },
         {"back exit", "chip enter"}},
        {"the finger moves off the chip",
         [](ScriptedInputBackend& in, RectTransform&, RectTransform&) {
             in.MoveTouch(0, {280, 280});
         },
         {"chip exit", "back enter"}},
        {"the holder grows under the still finger (the chip now covers 100..300)",
         [](ScriptedInputBackend&, RectTransform& h, RectTransform&) {
             // The holder's pivot is its lower-left corner, so doubling it keeps (100, 100) fixed
             // and stretches the chip to 300, past the finger at 280.
             h.transform()->SetLocalScale(Vec3(2.f));
         },
         {"back exit", "chip enter"}},
        {"turned a quarter about its corner, the chip lies left of it",
         [](ScriptedInputBackend&, RectTransform& h, RectTransform&) {
             // A quarter turn about (100, 100) sends the chip's 100..300 span in x to -100..100,
             // while y stays 100..300.
             h.transform()->SetLocalEulerAngles({0.f, 0.f, 90.f});
         },
         {"chip exit", "back enter"}},
        {"lifted",
         [](ScriptedInputBackend& in, RectTransform&, RectTransform&) {
             in.EndTouch(0, {280, 280});
         },
         {"back exit"}},
    };
    Frames(1);
    for (const Step& step : steps) {
        // Clearing before each step keeps a failure from spilling into the next comparison, and
        // the step's text in the message names the one that failed.
        log.clear();
        step.apply(input, *holder, *chip->rectTransform());
        Frames(1);
        EXPECT_EQ(log, step.events) << step.what;
    }
}

// A finger held still over two canvases while what decides the topmost target under it changes
// without anything moving: a graphic enabled, disabled, deactivated, resized, no longer a target,
// added, taken out of its canvas; the canvases' order; a group above that stops blocking.
TEST_F(EventTest, AStillFingerFollowsWhatChangesUnderItWithoutMoving) {
    // Bundles what the steps change, because their captureless lambdas can't reach the test's
    // locals.
    struct Scene2 {
        Canvas* lower;
        Canvas* upper;
        Image* cover;  // upper canvas, under the finger
        Image* chip;   // upper canvas, drawn after the cover, disabled until a step turns it on
        CanvasGroup* group;
    };
    Canvas* lower = MakeCanvas(0.f, 0, "Lower");
    Canvas* upper = MakeCanvas(0.f, 1, "Upper");
    Image* back = MakeImage("Back", lower, {360, 640}, {720, 1280});
    Image* cover = MakeImage("Cover", upper, {150, 150}, {100, 100});
    Image* chip = MakeImage("Chip", upper, {120, 120}, {40, 40});
    // Disabled before the first frame, so that enabling it later tests a graphic joining the
    // canvas for the first time.
    chip->SetEnabled(false);
    auto* group = upper->gameObject()->AddComponent<CanvasGroup>();
    Scene2 sc{lower, upper, cover, chip, group};
    for (auto [graphic, tag] :
         {std::pair<Image*, const char*>{back, "back"}, {cover, "cover"}, {chip, "chip"}}) {
        auto* logger = graphic->gameObject()->AddComponent<HoverLogger>();
        logger->log = &log;
        logger->tag = tag;
    }
    struct Step {
        const char* what;
        void (*apply)(Scene2&);
        CallLog events;
    };
    // The steps are cumulative. Once the chip stops being a target it stays that way, so from then
    // on the finger is over either the cover or the background, and the chip's place among its
    // siblings no longer matters. The camera canvas step relies on the upper canvas still sorting
    // at -1: the cover wins there because of the render mode, not the order.
    const Step steps[] = {
        {"held still", [](Scene2&) {}, {}},
        {"the cover is disabled",
         [](Scene2& s) { s.cover->SetEnabled(false); },
         {"cover exit", "back enter"}},
        {"and enabled", [](Scene2& s) { s.cover->SetEnabled(true); }, {"back exit", "cover enter"}},
        {"the chip, never listed yet, is enabled",
         [](Scene2& s) { s.chip->SetEnabled(true); },
         {"cover exit", "chip enter"}},
        {"the chip stops taking pointers",
         [](Scene2& s) { s.chip->raycastTarget = false; },
         {"chip exit", "cover enter"}},
        // An inactive object hears nothing, its exit included.
        {"the cover's object is deactivated",
         [](Scene2& s) { s.cover->gameObject()->SetActive(false); },
         {"back enter"}},
        {"and activated",
         [](Scene2& s) { s.cover->gameObject()->SetActive(true); },
         {"back exit", "cover enter"}},
        {"the cover shrinks away from the finger",
         [](Scene2& s) {
             // At 20 units the cover spans 140..160 around its centre, which leaves the finger at
             // 120 outside.
             s.cover->rectTransform()->SetSizeDelta({20, 20});
         },
         {"cover exit", "back enter"}},
        {"and grows back",
         [](Scene2& s) {
             s.cover->rectTransform()->SetSizeDelta({100, 100});
         },
         {"back exit", "cover enter"}},
        {"the upper canvas sorts below the lower one",
         [](Scene2& s) { s.upper->sortingOrder = -1; },
         {"cover exit", "back enter"}},
        {"the lower canvas turns into a camera canvas, drawn before every overlay",
         [](Scene2& s) { s.lower->renderMode = RenderMode::ScreenSpaceCamera; },
         {"back exit", "cover enter"}},
        {"and back into an overlay",
         [](Scene2& s) { s.lower->renderMode = RenderMode::ScreenSpaceOverlay; },
         {"cover exit", "back enter"}},
        {"the upper canvas sorts above again",
         [](Scene2& s) { s.upper->sortingOrder = 1; },
         {"back exit", "cover enter"}},
        {"the cover is taken out of its canvas",
         [](Scene2& s) { s.cover->transform()->SetParent(nullptr); },
         {"cover exit", "back enter"}},
        {"and put back",
         [](Scene2& s) { s.cover->transform()->SetParent(s.upper->transform()); },
         {"back exit", "cover enter"}},
        {"the upper canvas' group stops blocking",
         [](Scene2& s) { s.group->blocksRaycasts = false; },
         {"cover exit", "back enter"}},
    };
    // The finger is inside the cover (100..200) and also inside the chip (100..140), so enabling
    // the chip is enough to change the target.
    input.BeginTouch(0, {120, 120});
    Frames(1);
    EXPECT_EQ(log, (CallLog{"cover enter"}));
    for (const Step& step : steps) {
        log.clear();
        step.apply(sc);
        Frames(1);
        EXPECT_EQ(log, step.events) << step.what;
    }
}

// The logger dies with its object, so the log must stop at the press. The later move and release
// still run through the event system with the press target gone, and the pointer must not remain
// counted as pressed.
TEST_F(EventTest, DestroyingThePressedObjectMidPressIsSafe) {
    Canvas* canvas = MakeCanvas();
    Image* target = MakeImage("Target", canvas, {100, 100}, {100, 100});
    AddLogger(target, "target");
    input.BeginTouch(0, {100, 100});
    Frames(1);
    Object::Destroy(target->gameObject());
    Frames(1);
    input.MoveTouch(0, {300, 100});
    Frames(1);
    input.EndTouch(0, {300, 100});
    Frames(1);
    EXPECT_EQ(log, CallLog{"target down 0"});
    EXPECT_EQ(EventSystem::Get().pressedPointerCount(), 0);
}

}  // namespace
}  // namespace engine::ui::test
