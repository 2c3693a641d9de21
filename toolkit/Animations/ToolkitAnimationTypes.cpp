/*
 * Makes the toolkit's animations known to the engine's component registry by name, together with
 * the fields designers set. A single call does all of it: first the enums that some fields use,
 * then the two abstract bases, then the concrete animations, most of which name a base as their
 * second template argument. Each field entry ties a name to a member pointer and a short
 * description. Nothing is created or played here; the fields take effect later, in the components'
 * own code.
 */
#include "toolkit/Animations/ToolkitAnimationTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "toolkit/Animations/AnimAxis.h"
#include "toolkit/Animations/AnimPivot.h"
#include "toolkit/Animations/BGLoop.h"
#include "toolkit/Animations/ClockWiseAnimation.h"
#include "toolkit/Animations/ColoringAnim.h"
#include "toolkit/Animations/FadingSpriteRenderer.h"
#include "toolkit/Animations/LoadingTextAnim.h"
#include "toolkit/Animations/MaterialOffsetAnim.h"
#include "toolkit/Animations/ScaleAnim.h"
#include "toolkit/Animations/ShakingAnim.h"
#include "toolkit/Animations/SpinningAnim.h"
#include "toolkit/Animations/SpringAnimation.h"
#include "toolkit/Animations/YoYoAnimation.h"

namespace OrvikExtension {

namespace {

/// The tween library's curves by their own names ("InOutSine", as EaseName gives them).
/// Registering the enum again elsewhere replaces it with the same table.
void RegisterEaseEnum(engine::ComponentRegistry& registry) {
    using engine::tween::Ease;
    // Name and value are written separately in each pair, so a mismatched pair would still compile
    // and give the wrong curve for that name. A curve added to Ease needs its own pair here.
    registry.RegisterEnum<Ease>("Ease",
                                {{"Unset", Ease::Unset},           {"Linear", Ease::Linear},
                                 {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
                                 {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
                                 {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                                 {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                                 {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
                                 {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
                                 {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
                                 {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
                                 {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
                                 {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
                                 {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
                                 {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                                 {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                                 {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
                                 {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace

// The registered names are plain strings, apart from the members they describe: renaming a member
// does not rename its entry, and changing a string changes the name the field is known by.
// Spellings such as parttern and alwayUpdate therefore have to match whatever refers to them.
void RegisterToolkitAnimationTypes() {
    using namespace OrvikExtension::Animation;
    // Bound by reference, so the entries land in the registry itself and not in a copy.
    auto& registry = engine::ComponentRegistry::Get();

    RegisterEaseEnum(registry);
    // AnimAxis and AnimPivot go in ahead of YoYoAnimation, whose axis and pivot fields use them.
    registry.RegisterEnum<AnimAxis>("AnimAxis", {{"X", AnimAxis::X}, {"Y", AnimAxis::Y}, {"Z", AnimAxis::Z}});
    registry.RegisterEnum<AnimPivot>("AnimPivot", {{"Positive", AnimPivot::Positive},
                                                   {"Center", AnimPivot::Center},
                                                   {"Negative", AnimPivot::Negative}});

    // Abstract bases: their fields are inherited by the family.
    registry.Register<LoopingAnim>("LoopingAnim")
        .Field("autoPlay", &LoopingAnim::autoPlay, "play when the component starts (unless startInEnable)")
        .Field("startInEnable", &LoopingAnim::startInEnable, "play every time the component is enabled");
    // Has no fields of its own; it is registered so that SpringAnimation can name it as its base.
    registry.Register<SingleAnimation>("SingleAnimation");

    // rootAngle is a field here, so a template can set the rest angle, unlike the rest poses of
    // SpinningAnim and ShakingAnim, which Awake overwrites.
    registry.Register<ClockWiseAnimation, LoopingAnim>("ClockWiseAnimation")
        .Field("timeDo", &ClockWiseAnimation::timeDo, "real seconds of each half swing")
        .Field("startAngle", &ClockWiseAnimation::startAngle, "local Euler degrees the swing starts from")
        .Field("endAngle", &ClockWiseAnimation::endAngle, "local Euler degrees of the far end")
        .Field("ease", &ClockWiseAnimation::ease, "curve of each half swing")
        .Field("rootAngle", &ClockWiseAnimation::rootAngle, "local Z degrees Stop leaves the object at");
    // Both scales are absolute, not factors of the object's scale. One pulse lasts time + time2, 1
    // second with the defaults.
    registry.Register<ScaleAnim, LoopingAnim>("ScaleAnim")
        .Field("originalScale", &ScaleAnim::originalScale, "local scale at rest")
        .Field("targetScale", &ScaleAnim::targetScale, "local scale in the middle of a pulse")
        .Field("time", &ScaleAnim::time, "real seconds towards targetScale")
        .Field("time2", &ScaleAnim::time2, "real seconds back to originalScale");
    // rootRotation and rootPosition are taken from the object when the component is created.
    registry.Register<SpinningAnim, LoopingAnim>("SpinningAnim")
        .Field("spinX", &SpinningAnim::spinX, "turn about the local X axis")
        .Field("spinY", &SpinningAnim::spinY, "turn about the local Y axis")
        .Field("spinZ", &SpinningAnim::spinZ, "turn about the local Z axis")
        .Field("reverseX", &SpinningAnim::reverseX, "turn the other way about X")
        .Field("reverseY", &SpinningAnim::reverseY, "turn the other way about Y")
        .Field("reverseZ", &SpinningAnim::reverseZ, "turn the other way about Z")
        .Field("timeDo", &SpinningAnim::timeDo, "real seconds of one full turn");
    // The stay times are numbered by when they come in a run from the first point: timeStay1
    // belongs to the second point, timeStay2 to the first.
    registry.Register<YoYoAnimation, LoopingAnim>("YoYoAnimation")
        .Field("reverse", &YoYoAnimation::reverse, "start at the second point")
        .Field("distance", &YoYoAnimation::distance, "units between the two points")
        .Field("timeDo", &YoYoAnimation::timeDo, "seconds of each move")
        .Field("timeDelay", &YoYoAnimation::timeDelay, "seconds before the first move")
        .Field("useStay", &YoYoAnimation::useStay, "stay at each end")
        .Field("timeStay1", &YoYoAnimation::timeStay1, "seconds at the second point")
        .Field("timeStay2", &YoYoAnimation::timeStay2, "seconds at the first point")
        .Field("ease", &YoYoAnimation::ease, "curve of each move")
        .Field("axis", &YoYoAnimation::axis, "local axis of the bob")
        .Field("pivot", &YoYoAnimation::pivot, "where the travel lies relative to the start")
        .Field("alwayUpdate", &YoYoAnimation::alwayUpdate, "real time (true) or game time (false)")
        .Field("gizmosSize", &YoYoAnimation::gizmosSize, "units; end-point markers of an editing view");
    // Here loop counts whole breaths: 3 breaths with 1 second each way take 6 seconds and end at
    // fade, not at fadeFull, which only Stop writes.
    registry.Register<FadingSpriteRenderer, LoopingAnim>("FadingSpriteRenderer")
        .Field("mainSR", &FadingSpriteRenderer::mainSR, "world sprite faded; empty: found on the object")
        .Field("timeDo", &FadingSpriteRenderer::timeDo, "real seconds up to fadeFull")
        .Field("timeDo2", &FadingSpriteRenderer::timeDo2, "real seconds down to fade")
        .Field("fadeFull", &FadingSpriteRenderer::fadeFull, "alpha at the top and after Stop")
        .Field("fade", &FadingSpriteRenderer::fade, "alpha at the bottom")
        .Field("loop", &FadingSpriteRenderer::loop, "breaths to play, -1 for ever");
    // Here loop is a number of copies, not of cycles: 3 gives four texts, so at 0.5 seconds each
    // the label repeats every 2 seconds.
    registry.Register<LoadingTextAnim, LoopingAnim>("LoadingTextAnim")
        .Field("mainText", &LoadingTextAnim::mainText, "label written; empty: the Text on the object")
        .Field("prefix", &LoadingTextAnim::prefix, "text before the dots")
        .Field("parttern", &LoadingTextAnim::parttern, "text repeated after the prefix")
        .Field("loop", &LoadingTextAnim::loop, "most copies of parttern shown")
        .Field("time", &LoadingTextAnim::time, "real seconds between two texts");
    // Three colours with timeDo 2 take about 6 seconds a pass. An empty image is looked up on the
    // object as well, but a sprite takes precedence.
    registry.Register<ColoringAnim, LoopingAnim>("ColoringAnim")
        .Field("timeDo", &ColoringAnim::timeDo, "real seconds of each colour change")
        .Field("colors", &ColoringAnim::colors, "colours visited in turn")
        .Field("spriteRenderer", &ColoringAnim::spriteRenderer, "world sprite coloured first")
        .Field("image", &ColoringAnim::image, "image coloured when there is no sprite");
    // With the default deltaSpeed of (0, 0) the offset stays put; (0.5, 0) moves it half a unit
    // along u per second.
    registry.Register<MaterialOffsetAnim, LoopingAnim>("MaterialOffsetAnim")
        .Field("deltaSpeed", &MaterialOffsetAnim::deltaSpeed, "texture units per second of game time")
        .Field("render", &MaterialOffsetAnim::render, "renderer scrolled; empty: the one on the object");
    // strength defaults to 0, which leaves no offset, so a template has to set it for a visible
    // shake.
    registry.Register<ShakingAnim, LoopingAnim>("ShakingAnim")
        .Field("timeDo", &ShakingAnim::timeDo, "seconds of game time of one shake")
        .Field("strength", &ShakingAnim::strength, "largest offset, units, per axis");

    // Registered without a base, so this entry does not bring in autoPlay or startInEnable.
    registry.Register<BGLoop>("BGLoop").Field("timeMove", &BGLoop::timeMove, "real seconds of one pass");
    // scaleUp is an absolute scale, not a factor. SetUpScale overwrites both scales at run time:
    // called with 1.2 on an object at scale 2, it sets originalScale to 2 and scaleUp to 2.4.
    registry.Register<SpringAnimation, SingleAnimation>("SpringAnimation")
        .Field("timeScaleUp", &SpringAnimation::timeScaleUp, "real seconds of the growth")
        .Field("timeScaleDown", &SpringAnimation::timeScaleDown, "real seconds of the way back")
        .Field("originalScale", &SpringAnimation::originalScale, "local scale at rest")
        .Field("scaleUp", &SpringAnimation::scaleUp, "local scale at the top of the squash");
}

}  // namespace OrvikExtension
