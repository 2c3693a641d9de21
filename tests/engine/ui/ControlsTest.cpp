// Buttons (colour states, hover), toggles, sliders and text fields driven through pointer and
// keyboard input.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenKeypad.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Drives real controls through simulated input and checks what they report and how they look. A
// test builds a small canvas, feeds mouse, touch or text events to the input object, and runs
// frames so that the controls can react. Their callbacks append strings to a shared log, which is
// compared as a whole, so a missing, extra or misplaced event fails the test. Input has to be
// followed by a frame before its effect is checked, while direct setter calls are checked at once.
class ControlsTest : public UiTest {
protected:
    // Press and release each get a frame of their own, so the press is handled before the release
    // arrives. Both have been processed when this returns, and callers can check the result
    // straight away.
    void Tap(Vec2 p) {
        input.BeginTouch(0, p);
        Frames(1);
        input.EndTouch(0, p);
        Frames(1);
    }
    CallLog log;
    // The subscribed handlers capture this and write to log. Declared after log, this set is
    // destroyed before it.
    ConnectionSet connections;
};

TEST_F(ControlsTest, ButtonTintFollowsHoverPressAndInteractable) {
    // Keeps the mouse acting as a mouse, so that hovering can be tested. The setting is static and
    // outlives this test, so the last line turns it back on; EXPECT failures do not stop the test
    // before that.
    Input::SetSimulateTouchWithMouse(false);
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Button", canvas, {360, 640}, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    // Without a fade the tint reaches its target within the single frame run before each check.
    button->colors.fadeDuration = 0.f;
    connections.Add(button->onClick.Subscribe([this] { log.push_back("click"); }));
    Frames(1);
    EXPECT_EQ(image->tint(), button->colors.normalColor);

    // Starts outside the button, which covers x 260..460 and y 590..690, so the next move enters
    // it.
    input.MoveMouse({10, 10});
    Frames(1);
    input.MoveMouse({360, 640});
    Frames(1);
    EXPECT_TRUE(button->IsHighlighted());
    EXPECT_EQ(image->tint(), button->colors.highlightedColor);

    input.PressMouseButton(0, {360, 640});
    Frames(1);
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    input.ReleaseMouseButton(0, {360, 640});
    Frames(1);
    EXPECT_EQ(log, CallLog{"click"});
    // Released over it, it holds the selection.
    EXPECT_EQ(image->tint(), button->colors.selectedColor);

    // From here a full press and release over the button must leave the log at its one earlier
    // click.
    button->interactable = false;
    Frames(1);
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    input.PressMouseButton(0, {360, 640});
    Frames(1);
    input.ReleaseMouseButton(0, {360, 640});
    Frames(1);
    EXPECT_EQ(log, CallLog{"click"});
    Input::SetSimulateTouchWithMouse(true);
}

// A button asks the canvas groups above it every frame whether it may be used; the answer
// follows every change of them: their settings, a group enabled, disabled, added or destroyed,
// and the button moved out from under one.
TEST_F(ControlsTest, AButtonFollowsTheCanvasGroupsAboveIt) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* image = MakeImage("Button", inner, {360, 640}, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    button->colors.fadeDuration = 0.f;
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    // The steps are plain function pointers, so their lambdas cannot capture anything; the objects
    // they change are handed over in this struct.
    struct Fixture {
        Canvas* canvas;
        RectTransform* inner;
        Button* button;
        CanvasGroup* outerGroup;
        CanvasGroup* innerGroup;
    } f{canvas, inner, button, outerGroup, innerGroup};
    // Steps build on each other and their order matters. The outer group keeps refusing from the
    // second step on, so later results depend on whether it still reaches the button: ignoring
    // parents, disabling it or moving the inner branch away each give true without touching its
    // flag.
    struct Step {
        const char* what;
        void (*apply)(Fixture&);
        bool interactable;
    };
    const Step steps[] = {
        {"both groups allow", [](Fixture&) {}, true},
        {"the outer group refuses", [](Fixture& x) { x.outerGroup->interactable = false; }, false},
        {"the inner group ignores its parents", [](Fixture& x) { x.innerGroup->ignoreParentGroups = true; },
         true},
        {"and no longer", [](Fixture& x) { x.innerGroup->ignoreParentGroups = false; }, false},
        {"the outer group disabled", [](Fixture& x) { x.outerGroup->SetEnabled(false); }, true},
        {"and enabled again", [](Fixture& x) { x.outerGroup->SetEnabled(true); }, false},
        {"the inner branch moved onto the canvas",
         [](Fixture& x) { x.inner->transform()->SetParent(x.canvas->transform(), false); }, true},
        {"a refusing group added on the button itself",
         [](Fixture& x) { x.button->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
         false},
        {"that group destroyed",
         [](Fixture& x) { Object::Destroy(x.button->gameObject()->GetComponent<CanvasGroup>()); }, true},
    };
    Frames(1);
    for (const Step& step : steps) {
        step.apply(f);
        // The second frame lets the button ask again once that component is gone.
        Frames(2);  // a destroyed component is gone at the end of the frame
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
        // Checked in both directions: the disabled tint must appear when use is refused and go
        // away when it is allowed again.
        EXPECT_EQ(image->tint() == button->colors.disabledColor, !step.interactable) << step.what;
    }
}

TEST_F(ControlsTest, ToggleFlipsAndShowsItsCheck) {
    Canvas* canvas = MakeCanvas();
    Image* box = MakeImage("Toggle", canvas, {100, 100}, {80, 80});
    Image* check = MakeImage("Check", box, {40, 40}, {40, 40});
    // The check lies over the middle of the box, where the taps land, so it is taken out of hit
    // testing.
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic.Reset(check);
    // Sets a known starting state, off, so that the first tap logs "on". The check is hidden
    // immediately, without a frame.
    toggle->SetIsOnWithoutNotify(false);
    connections.Add(toggle->onValueChanged.Subscribe([this](bool on) { log.push_back(on ? "on" : "off"); }));
    EXPECT_FALSE(check->enabled());
    Tap({100, 100});
    Tap({100, 100});
    EXPECT_EQ(log, (CallLog{"on", "off"}));
    // The second tap already left the toggle off, so setting the same value raises no event.
    toggle->SetIsOn(false);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAlongItsTrack) {
    Canvas* canvas = MakeCanvas();
    Image* track = MakeImage("Slider", canvas, {360, 640}, {400, 40});  // x 160..560
    RectTransform* fillArea = MakeRect("Fill Area", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors give the fill no width of its own; the slider has to stretch it to the value.
    RectTransform* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* handleArea = MakeRect("Handle Area", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {30, 0});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect.Reset(fill);
    slider->handleRect.Reset(handle);
    slider->SetMaxValue(10.f);
    connections.Add(slider->onValueChanged.Subscribe([this](float v) { log.push_back(Format("{}", v)); }));

    input.BeginTouch(0, {460, 640});  // three quarters along
    Frames(1);
    // (460 - 160) / 400 = 0.75 of the track, times the maximum of 10, gives 7.5.
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_NEAR(fill->GetWorldRect().xMax(), 460.f, 1e-3f);
    EXPECT_NEAR(handle->GetWorldRect().center().x, 460.f, 1e-3f);
    // Drags begin at once (no threshold) and clamp past the ends.
    input.MoveTouch(0, {462, 700});
    // Two units further give 302 / 400 * 10 = 7.55. The touch is now above the track, which spans
    // y 620..660, but only x counts.
    Frames(1);
    input.MoveTouch(0, {900, 640});
    Frames(1);
    input.EndTouch(0, {900, 640});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10.f);

    // The value is already the whole number 10, so this switch adds nothing to the log.
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    slider->SetValue(3.2f);  // rounds to the same value: no event
    EXPECT_EQ(log, (CallLog{"7.5", "7.55", "10", "3"}));
}

class InputFieldTest : public ControlsTest {
protected:
    // Builds a field covering x 160..560 and y 860..940 and stores its text in label. A limit of 0
    // means no limit. Both events go into one log with different prefixes, so their order is
    // checked too.
    InputField* MakeField(ContentType type, int limit) {
        Canvas* canvas = MakeCanvas();
        Image* box = MakeImage("Field", canvas, {360, 900}, {400, 80});
        RectTransform* textRect = MakeRect("Text", box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
        label = textRect->gameObject()->AddComponent<Text>();
        auto* field = box->gameObject()->AddComponent<InputField>();
        field->textComponent.Reset(label);
        field->contentType = type;
        field->characterLimit = limit;
        connections.Add(
            field->onValueChanged.Subscribe([this](const std::string& s) { log.push_back("changed " + s); }));
        connections.Add(
            field->onEndEdit.Subscribe([this](const std::string& s) { log.push_back("end " + s); }));
        return field;
    }
    Text* label = nullptr;
};

TEST_F(InputFieldTest, KeyboardTextIsFilteredLimitedAndEndsOnReturn) {
    InputField* field = MakeField(ContentType::IntegerNumber, 4);
    field->showOnScreenKeypad = false;
    input.TypeText("1");  // not selected: ignored
    Frames(1);
    Tap({360, 900});
    EXPECT_TRUE(field->isFocused());
    // The letter is dropped and the rest arrives as one change, "-23", since a frame's text is
    // reported once.
    input.TypeText("-2a3");
    Frames(1);
    input.TypeText("-45");  // a second minus and the fifth code point are dropped
    Frames(1);
    // Backspace removes the 4 that had filled the field to its limit of four, "-234".
    input.TypeText("\b");
    Frames(1);
    input.TypeText("\n");
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "-23");
    EXPECT_EQ(label->text, "-23");
    EXPECT_EQ(log, (CallLog{"changed -23", "changed -234", "changed -23", "end -23"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    InputField* field = MakeField(ContentType::Standard, 0);
    field->showOnScreenKeypad = false;
    Tap({360, 900});
    input.TypeText("héllo");
    Frames(1);
    // This point is outside the field, so the press takes the selection away and the edit ends
    // with the text kept.
    Tap({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (CallLog{"changed héllo", "end héllo"}));
}

TEST_F(InputFieldTest, OnScreenKeypadTypesWithoutTakingTheSelection) {
    InputField* field = MakeField(ContentType::IntegerNumber, 0);
    Tap({360, 900});
    // ASSERT stops the test here, since without focus the keypad steps that follow make no sense.
    ASSERT_TRUE(field->isFocused());
    auto* keypad = scene.FindObjectOfType<OnScreenKeypad>();
    ASSERT_NE(keypad, nullptr);
    // Brings the layout up to date before key positions are read from it.
    Canvas::ForceUpdateCanvases();
    // Looks the key up by name on each call and returns its centre in world coordinates for Tap.
    // It goes through keypad, so it may be used only until Done removes it.
    const auto keyCentre = [&](const std::string& name) {
        return keypad->transform()
            ->Find(name)
            ->gameObject()
            ->GetComponent<RectTransform>()
            ->GetWorldRect()
            .center();
    };
    Tap(keyCentre("Key 4"));
    Tap(keyCentre("Key 2"));
    Tap(keyCentre("Key Del"));
    Tap(keyCentre("Key 7"));
    // Four taps outside the field have not ended the edit, unlike a press on empty canvas.
    EXPECT_TRUE(field->isFocused());
    Tap(keyCentre("Key Done"));
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "47");
    EXPECT_EQ(scene.FindObjectOfType<OnScreenKeypad>(), nullptr);
    // Each key press is a change of its own: 4, then 42, back to 4 after Del, then 47. Done adds
    // only the end event.
    EXPECT_EQ(log, (CallLog{"changed 4", "changed 42", "changed 4", "changed 47", "end 47"}));
}

}  // namespace
}  // namespace engine::ui::test
