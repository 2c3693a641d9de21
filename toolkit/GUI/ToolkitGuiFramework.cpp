/*
 * Makes the screen, transition and graphic-animation types known to the component registry, under
 * the names and hints given as strings here. One public function does all of it in sequence: enums
 * first, then the config structs, then the components that hold them. Bases are registered ahead
 * of the types that name them as a second template argument. Two local helpers carry the
 * repetitive parts, the list of curves and the three fields that the fade, move and scale
 * animations have in common.
 */
#include "toolkit/GUI/ToolkitGuiFramework.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "toolkit/GUI/BaseGUI.h"
#include "toolkit/GUI/BasePauseGUI.h"
#include "toolkit/GUI/BasePopupGUI.h"
#include "toolkit/GUI/GUIAnim.h"
#include "toolkit/GUI/GUIController.h"
#include "toolkit/GUI/GraphicFade.h"
#include "toolkit/GUI/GraphicMove.h"
#include "toolkit/GUI/GraphicScale.h"
#include "toolkit/GUI/TransitionGUI.h"

namespace OrvikExtension::GUI {

namespace {

// Can run again without effect: the lookup by C++ type returns early once the enum is known,
// whoever registered it.
void RegisterEaseEnum(engine::ComponentRegistry& r) {
    using E = engine::tween::Ease;
    // The tweening library names its curves; the registry learns them once.
    if (r.FindEnum(typeid(E))) return;
// Builds the text and the value from one token, so the two cannot drift apart: OBBY_EASE(InSine)
// becomes {"InSine", E::InSine}. It is undefined after the list to keep the name out of the rest
// of the file.
#define OBBY_EASE(name) {#name, E::name}
    r.RegisterEnum<E>(
        "Ease",
        {OBBY_EASE(Unset),      OBBY_EASE(Linear),       OBBY_EASE(InSine),     OBBY_EASE(OutSine),
         OBBY_EASE(InOutSine),  OBBY_EASE(InQuad),       OBBY_EASE(OutQuad),    OBBY_EASE(InOutQuad),
         OBBY_EASE(InCubic),    OBBY_EASE(OutCubic),     OBBY_EASE(InOutCubic), OBBY_EASE(InQuart),
         OBBY_EASE(OutQuart),   OBBY_EASE(InOutQuart),   OBBY_EASE(InQuint),    OBBY_EASE(OutQuint),
         OBBY_EASE(InOutQuint), OBBY_EASE(InExpo),       OBBY_EASE(OutExpo),    OBBY_EASE(InOutExpo),
         OBBY_EASE(InCirc),     OBBY_EASE(OutCirc),      OBBY_EASE(InOutCirc),  OBBY_EASE(InElastic),
         OBBY_EASE(OutElastic), OBBY_EASE(InOutElastic), OBBY_EASE(InBack),     OBBY_EASE(OutBack),
         OBBY_EASE(InOutBack),  OBBY_EASE(InBounce),     OBBY_EASE(OutBounce),  OBBY_EASE(InOutBounce)});
#undef OBBY_EASE
}

// A must have members with these three names, or the call does not compile. The member pointers
// are resolved separately for each A, so the config type may differ from one animation to the
// next.
template <class A>
void DescribeGraphicAnim(engine::TypeBuilder<A> b) {
    b.Field("delayPlay", &A::delayPlay, "real seconds before the tween (scale only)")
        .Field("visibleConfigs", &A::visibleConfigs, "shown when open")
        .Field("hiddenConfigs", &A::hiddenConfigs, "shown when closed");
}

}  // namespace

void RegisterGuiFrameworkTypes() {
    using namespace Animation;
    auto& r = engine::ComponentRegistry::Get();
    // Done ahead of the config structs, since their Ease field takes its value from these names.
    RegisterEaseEnum(r);
    r.RegisterEnum<GraphicState>("GraphicState",
                                 {{"Visible", GraphicState::Visible}, {"Hidden", GraphicState::Hidden}});

    // -- Graphic animations -----------------------------------------------------------------
    r.RegisterStruct<GraphicAnimConfigs>("GraphicAnimConfigs")
        .Field("Ease", &GraphicAnimConfigs::Ease, "curve; Unset = the library's default")
        .Field("TimeDo", &GraphicAnimConfigs::TimeDo, "seconds of real time");
    // The second template argument is the base struct. Ease and TimeDo are described once, on
    // GraphicAnimConfigs, and only the added field is listed here; the move and scale configs
    // follow the same pattern.
    r.RegisterStruct<GraphicFadeConfig, GraphicAnimConfigs>("GraphicFadeConfig")
        .Field("Alpha", &GraphicFadeConfig::Alpha, "canvas-group alpha 0..1");
    r.RegisterStruct<MoveConfigs, GraphicAnimConfigs>("MoveConfigs")
        .Field("AnchorPosition", &MoveConfigs::AnchorPosition, "anchored position, canvas units");
    r.RegisterStruct<ScaleConfigs, GraphicAnimConfigs>("ScaleConfigs").Field("Scale", &ScaleConfigs::Scale);
    r.Register<BaseGraphicAnim>("BaseGraphicAnim")
        .Field("ControlByGUIAnim", &BaseGraphicAnim::ControlByGUIAnim, "played by the GUIAnim above")
        .Field("mustWait", &BaseGraphicAnim::mustWait, "report at the end rather than at once (scale only)");
    // ControlByGUIAnim and mustWait are already described on BaseGraphicAnim, so the helper adds
    // just the fields each animation declares for itself.
    DescribeGraphicAnim(r.Register<GraphicFade, BaseGraphicAnim>("GraphicFade"));
    DescribeGraphicAnim(r.Register<GraphicMove, BaseGraphicAnim>("GraphicMove"));
    DescribeGraphicAnim(r.Register<GraphicScale, BaseGraphicAnim>("GraphicScale"));
    r.Register<GUIAnim>("GUIAnim")
        .Field("animatingInteractable", &GUIAnim::animatingInteractable, "takes input while animating")
        .Field("skipOpenAnim", &GUIAnim::skipOpenAnim)
        .Field("skipCloseAnim", &GUIAnim::skipCloseAnim);

    // -- Screens ----------------------------------------------------------------------------
    r.Register<BaseGUI>("BaseGUI");
    // The screens form a chain, BaseGUI, BasePopupGUI, BasePauseGUI. closeButtons is described at
    // the popup level and the pause screen adds no field of its own.
    r.Register<BasePopupGUI, BaseGUI>("BasePopupGUI")
        .Field("closeButtons", &BasePopupGUI::closeButtons, "#ids");
    r.Register<BasePauseGUI, BasePopupGUI>("BasePauseGUI");
    // With the class defaults (0.3, 0.2 and 0.3) a whole transition takes 0.8 seconds: fade in,
    // hold, then the closing wait.
    r.Register<TransitionGUI>("TransitionGUI")
        .Field("timeOpen", &TransitionGUI::timeOpen, "seconds of the fades")
        .Field("timeWait", &TransitionGUI::timeWait, "seconds closed")
        .Field("timeClose", &TransitionGUI::timeClose, "seconds from the fade out to the end")
        .Field("curtain", &TransitionGUI::curtain, "full-screen image (#id)");
    r.Register<GUIController>("GUIController")
        .Field("showLog", &GUIController::showLog)
        .Field("mainCamera", &GUIController::mainCamera, "camera given to each screen's canvas")
        .Field("resourcePath", &GUIController::resourcePath, "folder of the screen templates");
}

}  // namespace OrvikExtension::GUI
