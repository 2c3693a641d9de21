// The animations as content: every type is registered under its own name with the defaults
// designers start from, and a template's fields reach the animation that plays.
#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ResourceStore.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTypes.h"
#include "tests/toolkit/animations/AnimationTestSupport.h"
#include "toolkit/Animations/ClockWiseAnimation.h"
#include "toolkit/Animations/ToolkitAnimationTypes.h"
#include "toolkit/Animations/YoYoAnimation.h"

namespace OrvikExtension::Animation::test {
namespace {

using Json = nlohmann::json;

// Adds the type registrations to the scene, clock and error log of AnimationTest, so that types
// can be found by name and built from JSON.
class AnimationTypesTest : public AnimationTest {
protected:
    // Runs before each test, so within one process the registrations are repeated and must
    // tolerate that.
    void SetUp() override {
        AnimationTest::SetUp();
        engine::RegisterRenderTypes();
        engine::ui::RegisterUiTypes();
        RegisterToolkitAnimationTypes();
    }
    const engine::TypeInfo* Type(const char* name) { return engine::ComponentRegistry::Get().Find(name); }
};

// Looks each type up by name and compares only the fields listed for it; a default missing from
// the table goes unchecked.
TEST_F(AnimationTypesTest, EveryAnimationIsRegisteredWithItsDefaults) {
    struct Case {
        const char* type;
        Json defaults;  // a subset of the type's default field values
    };
    // The keys must match the registered field names letter for letter, "parttern" and
    // "alwayUpdate" included; a tidied spelling here would fail the contains check.
    const Case cases[] = {
        {"ClockWiseAnimation",
         {{"autoPlay", true},
          {"startInEnable", false},
          {"timeDo", 0.5},
          {"startAngle", {0, 0, -15}},
          {"endAngle", {0, 0, 15}},
          {"ease", "InOutSine"},
          {"rootAngle", 0}}},
        {"ScaleAnim",
         {{"originalScale", {1, 1, 1}}, {"targetScale", {0.9, 0.9, 0.9}}, {"time", 0.5}, {"time2", 0.5}}},
        {"SpinningAnim", {{"spinX", false}, {"reverseZ", false}, {"timeDo", 5}}},
        {"YoYoAnimation",
         {{"reverse", false},
          {"distance", 0.1},
          {"timeDo", 1},
          {"timeDelay", 0},
          {"useStay", false},
          {"ease", "InOutSine"},
          {"axis", "Y"},
          {"pivot", "Positive"},
          {"alwayUpdate", true},
          {"gizmosSize", 0.1}}},
        {"FadingSpriteRenderer",
         {{"timeDo", 1}, {"timeDo2", 1}, {"fadeFull", 1}, {"fade", 0.5}, {"loop", -1}}},
        {"LoadingTextAnim", {{"prefix", "Loading"}, {"parttern", "."}, {"loop", 3}, {"time", 0.5}}},
        {"ColoringAnim", {{"colors", Json::array()}}},
        {"MaterialOffsetAnim", {{"deltaSpeed", {0, 0}}}},
        {"ShakingAnim", {{"autoPlay", true}}},
        {"BGLoop", {{"timeMove", 0}}},
        {"SpringAnimation",
         {{"timeScaleUp", 0.1},
          {"timeScaleDown", 0.2},
          {"originalScale", {1, 1, 1}},
          {"scaleUp", {1.2, 1.2, 1.2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* type = Type(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->isAbstract());
        const Json& defaults = type->Defaults();
        for (const auto& [field, value] : c.defaults.items()) {
            SCOPED_TRACE(field);
            // Has to stop the test: indexing a const Json with an absent key is not allowed.
            ASSERT_TRUE(defaults.contains(field));
            // Compared as doubles with a tolerance, because 0.1 that has passed through a float
            // comes back as about 0.1000000015.
            if (value.is_number()) {
                EXPECT_NEAR(defaults[field].get<double>(), value.get<double>(), 1e-6);
            } else if (value.is_array() && !value.empty()) {
                // The sizes must agree before the loop indexes both arrays.
                ASSERT_EQ(defaults[field].size(), value.size());
                for (size_t i = 0; i < value.size(); ++i)
                    EXPECT_NEAR(defaults[field][i].get<double>(), value[i].get<double>(), 1e-6);
            } else {
                // Booleans, strings, enum names such as "InOutSine" and the empty colors array are
                // compared exactly.
                EXPECT_EQ(defaults[field], value);
            }
        }
    }
    // These two must be registered as well, but as abstract, unlike the types in the table.
    EXPECT_TRUE(Type("LoopingAnim")->isAbstract());
    EXPECT_TRUE(Type("SingleAnimation")->isAbstract());
}

TEST_F(AnimationTypesTest, EveryEaseIsReadByTheNameTheTweenLibraryGivesIt) {
    const engine::EnumInfo* eases = engine::ComponentRegistry::Get().FindEnum(typeid(engine::tween::Ease));
    ASSERT_NE(eases, nullptr);
    int count = 0;
    // Relies on the enumerators running from 0 without gaps and on InOutBounce being the last one.
    // A new ease added after it means changing this bound.
    for (int i = 0; i <= static_cast<int>(engine::tween::Ease::InOutBounce); ++i, ++count) {
        const auto ease = static_cast<engine::tween::Ease>(i);
        const std::string* name = eases->NameOf(i);
        ASSERT_NE(name, nullptr) << i;
        EXPECT_EQ(*name, engine::tween::EaseName(ease));
    }
    // Catches names registered beyond the range just walked.
    EXPECT_EQ(eases->values.size(), static_cast<size_t>(count));
}

// Follows a template from a JSON file through the store and Instantiate to a running animation,
// then checks the motion against values worked out by hand.
TEST_F(AnimationTypesTest, ATemplatesFieldsReachThePlayingAnimation) {
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "obby-anim-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::filesystem::create_directories(dir / "Prefabs");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store reads it.
    std::ofstream(dir / "Prefabs" / "Sign.json") << R"({
        "name": "Sign",
        "components": [
            {"type": "ClockWiseAnimation", "timeDo": 0.5, "ease": "Linear",
             "startAngle": [0, 0, -30], "endAngle": [0, 0, 30]},
            {"type": "YoYoAnimation", "axis": "X", "pivot": "Center", "distance": 2, "alwayUpdate": false}
        ]
    })";
    {
        // The inner block ends the store's life before its folder is removed.
        engine::ResourceStore store(dir.string());
        engine::GameObject* original = store.LoadTemplate("Prefabs/Sign");
        ASSERT_NE(original, nullptr);
        engine::GameObject* sign = engine::Instantiate(original);
        auto* swing = sign->GetComponent<ClockWiseAnimation>();
        auto* bob = sign->GetComponent<YoYoAnimation>();
        ASSERT_TRUE(swing && bob);
        // All three values differ from the defaults Y, Positive and true, so they can only match
        // if the template was applied.
        EXPECT_EQ(bob->axis, AnimAxis::X);
        EXPECT_EQ(bob->pivot, AnimPivot::Center);
        EXPECT_FALSE(bob->alwayUpdate);
        Frames(1);  // both start
        // Distance 2 around a centred pivot spans -1 to 1, and the bob begins at the low end.
        EXPECT_NEAR(sign->transform()->localPosition().x, -1.f, 1e-2f) << "centred bob of 2 units";
        // One frame has already run, so this adds 14 to make 15 frames, or 0.25 s. That is half of
        // timeDo, and linear from -30 to 30 gives 0.
        Seconds(0.25 - 1.0 / 60.0);
        // AngleDiff is needed because angles read back in [0, 360): a hair below zero shows as
        // 359.95, which it turns into -0.05.
        EXPECT_NEAR(AngleDiff(sign->transform()->localEulerAngles().z, 0.f), 0.f, 0.1f) << "linear, half way";
        // Another 15 frames reach 0.5 s, the end of the first swing.
        Seconds(0.25);
        EXPECT_NEAR(AngleDiff(sign->transform()->localEulerAngles().z, 30.f), 0.f, 0.1f);
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // With an error code, a failed cleanup does not throw and so does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace OrvikExtension::Animation::test
