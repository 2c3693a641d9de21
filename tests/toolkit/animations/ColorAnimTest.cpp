// Animations that colour things: the breathing fade on sprites, interface graphics and canvas
// groups, the colour cycle with its tagged tweens, and texture scrolling on game time.
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldSprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/toolkit/animations/AnimationTestSupport.h"
#include "toolkit/Animations/ColoringAnim.h"
#include "toolkit/Animations/FadingSpriteRenderer.h"
#include "toolkit/Animations/MaterialOffsetAnim.h"

namespace OrvikExtension::Animation::test {
namespace {

using engine::Color;
using engine::tween::Tweens;
using ColorAnimTest = AnimationTest;

// Autoplay is off so that Play runs inside the test and the alpha can be read before any time
// passes. With the default settings a breath lasts two seconds: alpha is 0.5 at 0 s, 1 at 1 s,
// 0.75 at 1.5 s and 0.5 again at 2 s.
TEST_F(ColorAnimTest, FadeBreathesBetweenFadeAndFullOnWhateverTheObjectShows) {
    // The targets keep their opacity in different places, a colour's alpha or the group's own
    // alpha, so each row brings its own reader. The lambdas capture nothing, which is what lets
    // them convert to plain function pointers.
    struct Case {
        const char* name;
        float (*alpha)(engine::GameObject*);
        void (*add)(engine::GameObject*);
    };
    const Case cases[] = {
        {"world sprite",
         [](engine::GameObject* go) { return go->GetComponent<engine::WorldSprite>()->color.a; },
         [](engine::GameObject* go) { go->AddComponent<engine::WorldSprite>(); }},
        {"image", [](engine::GameObject* go) { return go->GetComponent<engine::ui::Image>()->color.a; },
         [](engine::GameObject* go) { go->AddComponent<engine::ui::Image>(); }},
        {"text", [](engine::GameObject* go) { return go->GetComponent<engine::ui::Text>()->color.a; },
         [](engine::GameObject* go) { go->AddComponent<engine::ui::Text>(); }},
        {"canvas group",
         [](engine::GameObject* go) { return go->GetComponent<engine::ui::CanvasGroup>()->alpha; },
         [](engine::GameObject* go) { go->AddComponent<engine::ui::CanvasGroup>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tweens are shared across the rows, so a run left over from one row must not reach the
        // next.
        Tweens::Reset();
        auto* fading = Make<FadingSpriteRenderer>([&](FadingSpriteRenderer& a) {
            // Added while the component is being configured, before it is activated, and not
            // assigned to any field: the animation has to find what to fade on its own object.
            c.add(a.gameObject());
            a.autoPlay = false;
        });
        engine::GameObject* go = fading->gameObject();
        fading->Play();
        EXPECT_FLOAT_EQ(c.alpha(go), 0.5f);
        EXPECT_TRUE(Tweens::IsTweening(fading)) << "tagged with the component";
        Seconds(1.0);
        EXPECT_NEAR(c.alpha(go), 1.f, 1e-4f);
        Seconds(0.5);
        EXPECT_NEAR(c.alpha(go), 0.75f, 1e-3f);
        Seconds(0.5);
        EXPECT_NEAR(c.alpha(go), 0.5f, 1e-4f);
        // Part of the way up the next breath, so the full alpha read after Stop cannot be mistaken
        // for where the fade had got to by itself.
        Seconds(0.3);
        fading->Stop();
        EXPECT_FLOAT_EQ(c.alpha(go), 1.f) << "Stop: fadeFull";
        EXPECT_FALSE(Tweens::IsTweening(fading));
        engine::Object::Destroy(go);
        Frames(1);
    }
}

// One breath is timeDo plus timeDo2, here 0.25 + 0.25 = 0.5 s, so a loop of 2 ends at 1.0 s, just
// where the second wait lands. Green is read at the peak to show that the fade writes alpha and
// leaves the colour as it was set.
TEST_F(ColorAnimTest, FadeKeepsTheColourChannelsAndPlaysItsLoopCount) {
    auto* fading = Make<FadingSpriteRenderer>([](FadingSpriteRenderer& a) {
        a.gameObject()->AddComponent<engine::WorldSprite>()->color = Color(0.2f, 0.4f, 0.6f, 1.f);
        a.loop = 2;
        a.timeDo = 0.25f;
        a.timeDo2 = 0.25f;
    });
    auto* sprite = fading->GetComponent<engine::WorldSprite>();
    Seconds(0.25);
    EXPECT_NEAR(sprite->color.a, 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.4f);
    Seconds(0.75);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f) << "two breaths, then it rests at fade";
    EXPECT_FALSE(Tweens::IsTweening(fading));
}

// The sprite sits on an object of its own and is handed over through mainSR, so destroying that
// object leaves the animation alive with its target gone.
TEST_F(ColorAnimTest, FadeOfASpriteDestroyedMidWayTouchesNothing) {
    engine::GameObject* icon = engine::GameObject::Create("icon");
    auto* sprite = icon->AddComponent<engine::WorldSprite>();
    auto* fading = Make<FadingSpriteRenderer>([&](FadingSpriteRenderer& a) { a.mainSR.Reset(sprite); });
    Seconds(0.3);
    engine::Object::Destroy(icon);
    Seconds(1.0);
    // Stop writes fadeFull to a live target, so this call would reach for the destroyed sprite if
    // the component did not notice that it is gone.
    fading->Stop();
    Seconds(0.2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ColorAnimTest, ColoringVisitsEachColourInTurnWithTaggedTweens) {
    const Color red = Color::Red(), green = Color::Green(), blue = Color::Blue();
    auto* coloring = Make<ColoringAnim>([&](ColoringAnim& a) {
        // White equals none of the three targets, so the first match recorded below has to be a
        // real arrival.
        a.gameObject()->AddComponent<engine::ui::Image>()->color = Color::White();
        a.timeDo = 0.5f;
        a.colors = {red, green, blue};
    });
    auto* image = coloring->GetComponent<engine::ui::Image>();
    EXPECT_EQ(coloring->TweenId(), "ColoringAnim" + std::to_string(coloring->GetInstanceID()));

    // Each change takes timeDo and the next starts in the frame after the last ended.
    std::vector<std::pair<int, Color>> reached;
    // The cap of 200 frames is well above the 121 needed, so a cycle that stalls ends the loop
    // instead of hanging the test.
    for (int frame = 1; frame <= 200 && reached.size() < 4; ++frame) {
        Frames(1);
        // An arrival is noted when the image equals a target other than the last one noted. A
        // colour held for several frames counts once, while red counts again after blue.
        for (Color target : {red, green, blue})
            if (image->color == target && (reached.empty() || !(reached.back().second == target)))
                reached.emplace_back(frame, target);
    }
    // Fatal, because the checks below index four entries.
    ASSERT_EQ(reached.size(), 4u);
    EXPECT_EQ(reached[0].second, red);
    EXPECT_EQ(reached[1].second, green);
    EXPECT_EQ(reached[2].second, blue);
    EXPECT_EQ(reached[3].second, red) << "starts again after the last colour";
    // At 60 frames a second a timeDo of 0.5 s is 30 frames, so the arrivals fall on 30, 60 and 90.
    // Wrapping round to red costs one frame more: 90 + 30 + 1 = 121.
    EXPECT_EQ(reached[0].first, 30);
    EXPECT_EQ(reached[1].first, 60);
    EXPECT_EQ(reached[2].first, 90);
    EXPECT_EQ(reached[3].first, 121) << "a frame's wait after the last colour";
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(coloring->TweenId())) << "on to green";

    Seconds(0.2);
    const Color now = image->color;
    coloring->Stop();
    EXPECT_FALSE(Tweens::IsTweening(coloring->TweenId()));
    // Longer than the rest of this change and the whole of the next one, so a tween or a cycle
    // that outlived Stop would show in the colour.
    Seconds(1.0);
    EXPECT_EQ(image->color, now) << "Stop leaves the colour where it is";
}

TEST_F(ColorAnimTest, ColoringLeavesAMeshRenderersMaterialAlone) {
    // Only sprites and images are coloured; a renderer beside the animation is not a target.
    auto shared = engine::Material::Create("Shared", Color::White());
    auto* coloring = Make<ColoringAnim>([&](ColoringAnim& a) {
        a.gameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        a.timeDo = 0.25f;
        a.colors = {Color::Yellow(), Color::Red()};
    });
    Seconds(0.5);
    auto* renderer = coloring->GetComponent<engine::MeshRenderer>();
    // One read goes through the renderer and the other to the material made above, so both
    // swapping in a recoloured material and recolouring this one in place would be caught.
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(Tweens::ActiveCount(), 0) << "it steps through its list with nothing to tween";
}

TEST_F(ColorAnimTest, ColoringWithNothingToColourStepsOneColourPerFrameAndChangesNothing) {
    auto* coloring = Make<ColoringAnim>([](ColoringAnim& a) {
        // Far longer than the 13 frames this test runs. If the list waited out timeDo with no
        // target, the image added later could not be picked up in time.
        a.timeDo = 10.f;
        a.colors = {Color::Red(), Color::Green()};
    });
    Frames(10);
    EXPECT_TRUE(coloring->IsPlaying());
    EXPECT_EQ(Tweens::ActiveCount(), 0) << "no colour tween is made";

    // An image added later is picked up at the next colour, since the list keeps cycling.
    coloring->image.Reset(coloring->gameObject()->AddComponent<engine::ui::Image>());
    Frames(3);
    EXPECT_TRUE(Tweens::IsTweening(coloring->TweenId()));
}

TEST_F(ColorAnimTest, ColoringOfAnImageDestroyedMidWayTouchesNothing) {
    engine::GameObject* picture = engine::GameObject::Create("picture");
    auto* image = picture->AddComponent<engine::ui::Image>();
    auto* coloring = Make<ColoringAnim>([&](ColoringAnim& a) {
        a.image.Reset(image);
        a.timeDo = 0.5f;
        a.colors = {Color::Red(), Color::Blue()};
    });
    Seconds(0.2);
    // This is 0.2 s into a 0.5 s change, so the image goes while its tween is still under way.
    engine::Object::Destroy(picture);
    Seconds(2.0);
    // Losing the target does not end the cycle. It is the destruction of the animation's own
    // object, next, that has to leave no tween behind.
    EXPECT_TRUE(coloring->IsPlaying());
    engine::Object::Destroy(coloring->gameObject());
    Seconds(0.5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ColorAnimTest, MaterialOffsetScrollsByDeltaSpeedOnGameTimeWhilePlaying) {
    auto shared = engine::Material::Create("Water", Color::White());
    auto* scroll = Make<MaterialOffsetAnim>([&](MaterialOffsetAnim& a) {
        a.gameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        a.deltaSpeed = {0.5f, -1.f};
    });
    Seconds(1.0);
    auto* renderer = scroll->GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().y, -1.f, 1e-4f);
    EXPECT_EQ(shared->mainTextureOffset(), engine::Vec2(0.f)) << "only this renderer's copy scrolls";

    engine::Time::SetTimeScale(0.f);
    Seconds(1.0);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 0.5f, 1e-4f) << "a paused game stops it";
    // Game time runs again before Stop is tested, so the standstill that follows comes from Stop
    // and not from the paused clock.
    engine::Time::SetTimeScale(1.f);
    scroll->Stop();
    Seconds(1.0);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 0.5f, 1e-4f) << "stopped";
    // Playing again carries on from the offset already reached: 0.5 + 0.5 * 1 s = 1, not 0.5 from
    // a fresh start.
    scroll->Play();
    Seconds(1.0);
    EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 1.f, 1e-4f);
}

}  // namespace
}  // namespace OrvikExtension::Animation::test
