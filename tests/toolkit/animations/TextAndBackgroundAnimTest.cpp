// The animated loading label (real time, dots counting up and starting over) and the
// scrolling background (anchored position down by its own height, forever).
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/toolkit/animations/AnimationTestSupport.h"
#include "toolkit/Animations/BGLoop.h"
#include "toolkit/Animations/LoadingTextAnim.h"

namespace OrvikExtension::Animation::test {
namespace {

using TextAndBackgroundAnimTest = AnimationTest;

/// Each text the label showed, with the frame it first showed it in.
std::vector<std::pair<int, std::string>> Record(engine::ui::Text* label, int frames,
                                                const std::function<void(int)>& frame) {
    std::vector<std::pair<int, std::string>> shown;
    // Frames count from 1 and the label is read after the step, so an entry's number is how many
    // frames had run when its text was first seen.
    for (int i = 1; i <= frames; ++i) {
        frame(1);
        // Compared with the last entry alone, so a text that comes back later is listed again, as
        // "Loading" is at frames 1 and 121.
        if (shown.empty() || shown.back().second != label->text) shown.emplace_back(i, label->text);
    }
    return shown;
}

// Half a second is 30 frames, and the four texts from no dots to three make a round of 120. The
// next change would fall on frame 151, so recording 150 frames gives exactly five entries.
TEST_F(TextAndBackgroundAnimTest, LoadingTextCountsDotsHalfASecondApartAndStartsOver) {
    auto* loading =
        Make<LoadingTextAnim>([](LoadingTextAnim& a) { a.gameObject()->AddComponent<engine::ui::Text>(); });
    auto* label = loading->GetComponent<engine::ui::Text>();
    engine::Time::SetTimeScale(0.f);  // real time: it counts on while the game is paused
    const auto shown = Record(label, 150, [this](int n) { Frames(n); });
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Loading"}, {31, "Loading."}, {61, "Loading.."}, {91, "Loading..."}, {121, "Loading"},
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(TextAndBackgroundAnimTest, LoadingTextPlayedAgainStartsAtThePrefixAndStopHoldsTheText) {
    auto* loading = Make<LoadingTextAnim>([](LoadingTextAnim& a) {
        a.gameObject()->AddComponent<engine::ui::Text>();
        a.prefix = "Wait";
        a.parttern = "*";
        a.loop = 1;
        a.time = 0.25f;
    });
    auto* label = loading->GetComponent<engine::ui::Text>();
    // Slightly past the quarter second, so the first change has happened for sure by the time the
    // label is read.
    Seconds(0.3);
    EXPECT_EQ(label->text, "Wait*");
    Seconds(0.25);
    EXPECT_EQ(label->text, "Wait") << "loop 1: one copy at most";
    // By now the third change has put the star back, so the bare prefix read after Play shows that
    // Play itself reset the label, without waiting for a frame.
    Seconds(0.25);
    loading->Play();
    EXPECT_EQ(label->text, "Wait");
    loading->Stop();
    Seconds(1.0);
    EXPECT_EQ(label->text, "Wait");
    // Compose repeats the pattern as often as it is asked to. The limit of loop, 1 here, belongs
    // to the counting and not to this method.
    EXPECT_EQ(loading->Compose(3), "Wait***");
}

// A height of 200 in a timeMove of 2 s is 100 units a second, hence -100 after 1 s and -150 after
// 1.5 s. The time scale is 0 throughout, so the scroll has to run on real time.
TEST_F(TextAndBackgroundAnimTest, BackgroundScrollsDownByItsOwnHeightAndStartsOver) {
    auto* bg = Make<BGLoop>([](BGLoop& a) {
        auto* rect = a.gameObject()->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({100.f, 200.f});
        rect->SetAnchoredPosition({0.f, 0.f});
        a.timeMove = 2.f;
    });
    auto* rect = bg->GetComponent<engine::ui::RectTransform>();
    engine::Time::SetTimeScale(0.f);
    Seconds(1.0);
    EXPECT_NEAR(rect->anchoredPosition().y, -100.f, 1e-2f);
    Seconds(0.5);
    EXPECT_NEAR(rect->anchoredPosition().y, -150.f, 1e-2f);

    // Unlike the tween-driven pulse in the looping tests, the scroll holds its place through a
    // disable. The second after it covers the last 50 units to -200, wraps to 0 and goes 50
    // further.
    bg->gameObject()->SetActive(false);
    Seconds(1.0);
    bg->gameObject()->SetActive(true);
    EXPECT_NEAR(rect->anchoredPosition().y, -150.f, 1e-2f) << "held while disabled";
    Seconds(1.0);
    EXPECT_NEAR(rect->anchoredPosition().y, -50.f, 1e-2f) << "wrapped back to the start, then a quarter";
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.f);

    engine::Object::Destroy(bg->gameObject());
    Seconds(0.5);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0);
}

TEST_F(TextAndBackgroundAnimTest, BackgroundWithoutARectangleSaysSoAndMovesNothing) {
    auto* bg = Make<BGLoop>([](BGLoop& a) { a.timeMove = 1.f; }, "Sky");
    Frames(2);
    // One message over two frames: the missing rectangle is not reported again each frame. The
    // assert is fatal because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Sky'"), std::string::npos);
    EXPECT_NE(errors[0].find("RectTransform"), std::string::npos);
    EXPECT_EQ(engine::tween::Tweens::ActiveCount(), 0);
    EXPECT_EQ(bg->transform()->localPosition(), engine::Vec3(0.f));
}

}  // namespace
}  // namespace OrvikExtension::Animation::test
