// Scaling and toggle buttons, canvas matching, fill markers, world followers and the
// development switch of the interface's alpha.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/toolkit/widgets/WidgetTestSupport.h"
#include "toolkit/Audio/AudioManager.h"
#include "toolkit/Widgets/AutoMatchCanvas.h"
#include "toolkit/Widgets/BasicFP.h"
#include "toolkit/Widgets/ButtonScale.h"
#include "toolkit/Widgets/ImageFillFollow.h"
#include "toolkit/Widgets/ToggleAlphaGroup.h"
#include "toolkit/Widgets/ToggleButton.h"
#include "toolkit/Widgets/TransformFollowerManager.h"
#include "toolkit/Widgets/TransformFollowerUI.h"

namespace OrvikExtension::test {
namespace {

using namespace GUI;

// Builds small scenes of interface objects, feeds them touches, keys or changed properties, steps
// frames and compares the resulting scale, position, sprite or alpha. MakeCanvas and MakeRect
// supply the objects, and MakeFollowerArea adds the camera and manager that the two follower tests
// need. Touches go to (360, 640), the centre of the test screen, because a rectangle made at (0,
// 0) sits there. Most checks need at least one frame after a change, since the widgets do their
// work as frames run.
class WidgetsTest : public WidgetTest {
protected:
    engine::ui::Canvas* MakeCanvas() {
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<engine::ui::CanvasScaler>();
        return go->AddComponent<engine::ui::Canvas>();
    }
    // The parent can be any component, as just its transform is used, so rectangles nest under a
    // canvas or under each other. The position is an offset from the parent's centre while the
    // anchors keep their defaults.
    static engine::ui::RectTransform* MakeRect(const char* name, engine::Component* parent, engine::Vec2 pos,
                                               engine::Vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    /// A main camera 10 units behind the origin, a canvas with a full-screen follower area and
    /// the follower manager over it; returns the area.
    engine::ui::RectTransform* MakeFollowerArea() {
        engine::GameObject* camObject = engine::GameObject::Create("Camera");
        // The tag lets Camera::main() return this camera, which the tests also ask for the
        // expected screen positions.
        camObject->SetTag("MainCamera");
        camObject->transform()->SetPosition({0, 0, -10});
        camObject->AddComponent<engine::Camera>();
        engine::ui::Canvas* canvas = MakeCanvas();
        engine::ui::RectTransform* area = MakeRect("Followers", canvas, {0, 0}, {0, 0});
        // With stretched anchors, the zero size given above means no margin, so the area covers
        // the whole canvas.
        area->SetAnchors({0, 0}, {1, 1});
        auto* manager =
            engine::GameObject::Create("Followers Manager")->AddComponent<TransformFollowerManager>();
        // Both references are in place before the first frame, when followers start to be
        // positioned.
        manager->worldFollowerParent.Reset(area);
        manager->mainCavas.Reset(canvas);
        return area;
    }
    CallLog log;
    engine::ConnectionSet connections;
};

TEST_F(WidgetsTest, ButtonScaleSettlesWhilePressedAndHalvesTheGapWhenReleased) {
    engine::ui::Canvas* canvas = MakeCanvas();
    engine::ui::RectTransform* rt = MakeRect("Play", canvas, {0, 0}, {200, 100});
    rt->gameObject()->AddComponent<engine::ui::Image>();
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    // With no transition the button scales its own transform; the next test keeps the default
    // transition and sees the target graphic scaled instead.
    button->transition = engine::ui::Transition::None;
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<Audio::AudioManager>();
    // 4800 mono samples at 48000 Hz last 0.1 s, long enough for the clip to be still playing when
    // it is looked for two frames after the release.
    audio->buttonClickAudio = engine::AudioClip::Create("click", std::vector<float>(4800, 0.1f), 1, 48000);
    connections.Add(
        ButtonScale::OnClickButtonCallback.Subscribe([this](const std::string& n) { log.push_back(n); }));

    input.BeginTouch(0, {360, 640});
    // The press eases towards 0.9, and 30 frames are enough for it to settle within the tolerance.
    Frames(30);
    EXPECT_NEAR(rt->transform()->localScale().x, 0.9f, 1e-4f);
    EXPECT_TRUE(button->isPressed);
    input.EndTouch(0, {360, 640});
    Frames(1);
    // Each frame after the release halves the distance to 1: a gap of 0.1 becomes 0.05, then
    // 0.025, giving 0.95 and 0.975.
    EXPECT_NEAR(rt->transform()->localScale().x, 0.95f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(rt->transform()->localScale().x, 0.975f, 1e-4f);
    // The callback passes the name of the button's object, once per click.
    EXPECT_EQ(log, CallLog{"Play"});
    // The click sound plays on one of the audio manager's players.
    const auto sources = scene.FindObjectsOfType<engine::AudioSource>();
    EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [&](engine::AudioSource* s) {
        return s->clip == audio->buttonClickAudio && s->isPlaying();
    }));
}

TEST_F(WidgetsTest, ButtonScaleWithTintScalesItsGraphic) {
    engine::ui::Canvas* canvas = MakeCanvas();
    engine::ui::RectTransform* rt = MakeRect("Buy", canvas, {0, 0}, {200, 100});
    // The graphic sits on a child, so scaling the graphic and scaling the button can be told
    // apart.
    engine::ui::RectTransform* face = MakeRect("Face", rt, {0, 0}, {200, 100});
    auto* image = face->gameObject()->AddComponent<engine::ui::Image>();
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    button->targetGraphic.Reset(image);
    // Set directly instead of through a touch, so that this test depends on the scaling alone.
    button->isPressed = true;
    Frames(20);
    EXPECT_NEAR(face->transform()->localScale().x, 0.9f, 1e-4f);
    // The button's own transform, and with it the rectangle that takes touches, keeps its size
    // while the face shrinks.
    EXPECT_EQ(rt->transform()->localScale(), engine::Vec3(1.f));
    // Disabling lets go.
    button->SetEnabled(false);
    EXPECT_FALSE(button->isPressed);
}

TEST_F(WidgetsTest, ToggleButtonFlipsAndShowsItsLooks) {
    engine::ui::Canvas* canvas = MakeCanvas();
    engine::ui::RectTransform* rt = MakeRect("Sound", canvas, {0, 0}, {120, 120});
    auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
    rt->gameObject()->AddComponent<engine::ui::Button>();
    auto* label = MakeRect("Label", rt, {0, -80}, {200, 40})->gameObject()->AddComponent<engine::ui::Text>();
    auto* toggle = rt->gameObject()->AddComponent<ToggleButton>();
    // The two sprites differ in size so that the button's rectangle shows whether it took the size
    // of the sprite on display.
    auto on = engine::ui::Sprite::Create(nullptr, {0, 0, 64, 64}),
         off = engine::ui::Sprite::Create(nullptr, {0, 0, 32, 32});
    // In both the sprite pair and the text pair the off look comes before the on look.
    toggle->configs.push_back({engine::WeakRef<engine::ui::Image>(image), true, off, on, true,
                               engine::WeakRef<engine::ui::Text>(label), "Off", "On"});
    toggle->SetUp(false);
    EXPECT_EQ(image->sprite, off);
    EXPECT_EQ(label->text, "Off");
    // Subscribed after SetUp, so the log holds just what the two taps raise.
    connections.Add(toggle->OnToggle.Subscribe([this](bool v) { log.push_back(v ? "true" : "false"); }));
    connections.Add(ToggleButton::OnToggleCallback.Subscribe(
        [this](const std::string& name, bool v) { log.push_back(name + (v ? " on" : " off")); }));
    Frames(1);
    Tap({360, 640});
    EXPECT_EQ(image->sprite, on);
    EXPECT_EQ(label->text, "On");
    // The 120 x 120 button now has the size of the on sprite. It is still centred on (360, 640),
    // so the second tap hits it as well.
    EXPECT_EQ(rt->rect().size(), engine::Vec2(64, 64));
    Tap({360, 640});
    // On each tap the button's own event comes first, then the shared one that also carries the
    // object's name.
    EXPECT_EQ(log, (CallLog{"true", "Sound on", "false", "Sound off"}));
    EXPECT_EQ(image->sprite, off);
}

TEST_F(WidgetsTest, AutoMatchCanvasPicksTheAxisFromTheScreenShape) {
    struct Case {
        int w, h;
        float match;
    };
    // 0 matches width and 1 matches height. Width over height is 0.5625 for 1080 x 1920 and 720 x
    // 1280, 0.45 for 1080 x 2400 and 0.75 for 1440 x 1920; just the last is wide enough to switch
    // to height.
    for (const Case& c :
         {Case{1080, 1920, 0.f}, Case{1080, 2400, 0.f}, Case{1440, 1920, 1.f}, Case{720, 1280, 0.f}}) {
        // Made without an object: MatchFor needs only the two sizes and the component's default
        // values.
        AutoMatchCanvas matcher;
        EXPECT_EQ(matcher.MatchFor(c.w, c.h), c.match) << c.w << "x" << c.h;
    }
    // Through a real canvas: 1080 x 2400 is narrower than the design, so it matches width;
    // a landscape window matches height.
    engine::Screen::SetSize(1080, 2400);
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    // Inactive while it is put together, so the matcher first becomes active with the scaler
    // present and the screen size already set.
    go->SetActive(false);
    go->AddComponent<engine::ui::RectTransform>();
    auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
    // Neither of the two possible results, so the 0 read below must have been written by the
    // matcher.
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<engine::ui::Canvas>();
    go->AddComponent<AutoMatchCanvas>();
    go->SetActive(true);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.f);
    engine::Screen::SetSize(1920, 1080);
    engine::GameObject* wide = engine::GameObject::Create("Wide");
    wide->SetActive(false);
    // No Canvas this time: the matcher needs only the scaler beside it.
    auto* wideScaler = wide->AddComponent<engine::ui::CanvasScaler>();
    wide->AddComponent<AutoMatchCanvas>();
    wide->SetActive(true);
    EXPECT_EQ(wideScaler->matchWidthOrHeight, 1.f);
}

TEST_F(WidgetsTest, FillMarkerSitsOnTheFillEdge) {
    engine::ui::Canvas* canvas = MakeCanvas();
    engine::ui::RectTransform* bar = MakeRect("Bar", canvas, {0, 0}, {400, 40});
    auto* image = bar->gameObject()->AddComponent<engine::ui::Image>();
    image->type = engine::ui::ImageType::Filled;
    image->fillMethod = engine::ui::FillMethod::Horizontal;
    engine::ui::RectTransform* marker = MakeRect("Marker", bar, {0, 0}, {10, 10});
    auto* follow = marker->gameObject()->AddComponent<ImageFillFollow>();
    follow->followImage.Reset(image);
    follow->imageRect.Reset(bar);
    // The bar is 400 wide and centred, so its fill edge is at -200 + 400 * fillAmount: 0.25 gives
    // -100 and 1 gives 200.
    image->fillAmount = 0.25f;
    Frames(1);
    EXPECT_EQ(marker->anchoredPosition(), engine::Vec2(-100, 0));
    image->fillAmount = 1.f;
    Frames(1);
    EXPECT_EQ(marker->anchoredPosition(), engine::Vec2(200, 0));
}

TEST_F(WidgetsTest, FollowerSitsOverItsWorldPoint) {
    engine::ui::RectTransform* area = MakeFollowerArea();

    engine::ui::RectTransform* rt = MakeRect("Marker", area, {0, 0}, {40, 40});
    auto* follower = rt->gameObject()->AddComponent<TransformFollowerUI>();
    // The marker was made at (0, 0), so the (100, 100) found after this frame was written by the
    // follower, as its place when it has nothing to follow.
    Frames(1);
    // No target and no fixed point.
    EXPECT_EQ(rt->anchoredPosition(), engine::Vec2(100, 100));

    engine::GameObject* point = engine::GameObject::Create("Point");
    point->transform()->SetPosition({0, 0, 0});
    follower->SetFollowTarget(point->transform());
    Frames(1);
    // The camera looks at the point: it is on the screen's centre, the area's pivot.
    EXPECT_NEAR(rt->anchoredPosition().x, 0.f, 1e-2f);
    EXPECT_NEAR(rt->anchoredPosition().y, 0.f, 1e-2f);
    point->transform()->SetPosition({1, 0, 0});
    Frames(1);
    // Screen x counts from the left edge and the anchored position from the centre, hence the 360,
    // half the screen's width.
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, screen.x - 360.f, 1e-2f);
    // Makes sure the marker really moved: a projection stuck at the centre would satisfy the
    // comparison above with 0 on both sides.
    EXPECT_GT(rt->anchoredPosition().x, 10.f);
    // The angle is counted from the X axis, so a direction straight up gives 90 degrees.
    EXPECT_NEAR(TransformFollowerUI::GetRightZAngle({0, 1, 0}), 90.f, 1e-4f);
}

TEST_F(WidgetsTest, AWorldPointKeepsAPooledFollowerThatShowsHidesAndDiesWithIt) {
    engine::ui::RectTransform* area = MakeFollowerArea();

    // The follower template, kept inactive as a loaded template is.
    engine::GameObject* templateObject = engine::GameObject::Create("Marker");
    templateObject->SetActive(false);
    templateObject->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({40, 40});
    auto* markerTemplate = templateObject->AddComponent<TransformFollowerUI>();

    engine::GameObject* pointObject = engine::GameObject::Create("Point");
    // Inactive until followerPrefab is assigned, because the point spawns its follower when it
    // starts.
    pointObject->SetActive(false);
    pointObject->transform()->SetPosition({1, 0, 0});
    auto* point = pointObject->AddComponent<BasicFP>();
    point->followerPrefab.Reset(markerTemplate);
    pointObject->SetActive(true);
    Frames(2);

    TransformFollowerUI* follower = point->spawnedFollower.Get();
    ASSERT_NE(follower, nullptr) << "spawned when the point starts";
    // The point shows a copy; the template itself stays unused and inactive.
    EXPECT_NE(follower, markerTemplate);
    // The follower is placed in the area given to the manager, not under its point, so hiding and
    // destroying it with the point is work the point has to do.
    EXPECT_EQ(follower->transform()->parent(), area->transform());
    EXPECT_EQ(follower->target.Get(), pointObject);
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({1, 0, 0});
    auto* rect = follower->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition().x, screen.x - 360.f, 1e-2f) << "over its point";

    pointObject->SetActive(false);
    // No frame is stepped in between: the follower is hidden within the SetActive call itself.
    EXPECT_FALSE(follower->gameObject()->activeSelf()) << "hidden with its point";
    pointObject->SetActive(true);
    EXPECT_TRUE(follower->gameObject()->activeSelf()) << "and shown again";

    // A fresh follower: the old one goes back to the pool first, so the pool hands it out again
    // set up anew.
    follower->transform()->SetLocalScale({2, 2, 2});
    point->RespawnFollower();
    TransformFollowerUI* fresh = point->spawnedFollower.Get();
    ASSERT_NE(fresh, nullptr);
    // The old follower was left at a scale of 2, which must not survive its way through the pool.
    EXPECT_EQ(fresh->transform()->localScale(), engine::Vec3(1.f)) << "reset when spawned";
    EXPECT_EQ(fresh->target.Get(), pointObject);
    EXPECT_TRUE(fresh->gameObject()->activeInHierarchy());

    // A weak reference, because the plain pointer could not be tested once the follower is
    // destroyed.
    engine::WeakRef<TransformFollowerUI> alive(fresh);
    engine::Object::Destroy(pointObject);
    // Destruction is put off to the frame, so one has to run before the check.
    Frames(1);
    EXPECT_FALSE(alive) << "destroyed with its point";
}

TEST_F(WidgetsTest, HoldingUWithOneOrTwoHidesOrShowsTheInterface) {
    engine::GameObject* go = engine::GameObject::Create("HUD");
    go->AddComponent<engine::ui::RectTransform>();
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    go->AddComponent<ToggleAlphaGroup>();
    // Key 1 alone must do nothing; it is released afterwards so that it can go down afresh while U
    // is held.
    input.PressKey(engine::KeyCode::Alpha1);
    Frames(1);
    EXPECT_EQ(group->alpha, 1.f);
    input.ReleaseKey(engine::KeyCode::Alpha1);
    input.PressKey(engine::KeyCode::U);
    // U is already down for a whole frame before 1 is pressed, so it counts as held.
    Frames(1);
    input.PressKey(engine::KeyCode::Alpha1);
    Frames(1);
    EXPECT_EQ(group->alpha, 0.f);
    // Key 1 is still down here: holding it does not keep the interface hidden once 2 is pressed.
    input.PressKey(engine::KeyCode::Alpha2);
    Frames(1);
    EXPECT_EQ(group->alpha, 1.f);
}

}  // namespace
}  // namespace OrvikExtension::test
