/*
 * Connects the play screen's buttons to other screens and lets character and touch events switch
 * its parts on and off. The button handlers that open screens need nothing from this object, while
 * the others work on two flags and a few template objects. Any of those objects may be absent, and
 * its step is then skipped.
 */
#include "game/screens/PlayGUIParkour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/UITouchPanelC2.h"
#include "game/screens/ScreenOrder.h"
#include "game/screens/SettingGUIC2.h"
#include "game/screens/ShopGUIC2.h"
#include "game/screens/SkinGUIC2.h"
#include "toolkit/GUI/GUIController.h"

using OrvikExtension::GUI::GUIController;

void PlayGUIParkour::SetUp() {
    BaseGUI::SetUp();
    ScreenOrder::Apply(*this);
    // Only the flag is set here, not the alpha, so the template has to start visible for the first
    // press to hide it.
    isShowing = true;
    isUseRotateCameraTemp = false;

    if (engine::ui::Button* b = pauseButton.Get())
        listeners() += b->onClick.Subscribe([] { GUIController::Ins()->Open<SettingGUIC2>(); });
    if (engine::ui::Button* b = shopButton.Get())
        listeners() += b->onClick.Subscribe([] { GUIController::Ins()->Open<SkinGUIC2>(); });
    if (engine::ui::Button* b = fullShopButton.Get())
        listeners() += b->onClick.Subscribe([] { GUIController::Ins()->Open<ShopGUIC2>(); });
    if (engine::ui::Button* b = toggleAlphaButton.Get())
        listeners() += b->onClick.Subscribe([this] { ToggleAlpha(); });

    listeners() += CharacterGraphicW::OnToggleFly.Subscribe([this](bool isFly) { ToggleFly(isFly); });
    // Sets the on-foot state by hand; otherwise both groups would stay as the template has them
    // until the first fly event.
    ToggleFly(false);
    listeners() +=
        UITouchPanelC2::OnChangeInput.Subscribe([this](engine::Vec2 delta) { OnUseRotate(delta); });
}

void PlayGUIParkour::ToggleFly(bool isFly) {
    if (engine::GameObject* g = flyGroup.Get()) g->SetActive(isFly);
    if (engine::GameObject* g = normalGroup.Get()) g->SetActive(!isFly);
}

void PlayGUIParkour::OnUseRotate(engine::Vec2 /*delta*/) {
    // The flag makes this a one-time step, so later drags return before looking up the hint.
    if (isUseRotateCameraTemp) return;
    isUseRotateCameraTemp = true;
    if (engine::GameObject* hint = cameraTutorial.Get()) hint->SetActive(false);
}

void PlayGUIParkour::ToggleAlpha() {
    isShowing = !isShowing;
    engine::ui::CanvasGroup* group = nullptr;
    // The animation's canvas group is preferred and the one on this object is the fallback. With
    // neither, the flag still flips but nothing changes on screen.
    if (OrvikExtension::Animation::GUIAnim* a = anim.Get()) group = a->group.Get();
    if (!group) group = GetComponent<engine::ui::CanvasGroup>();
    if (group) group->alpha = isShowing ? 1.f : 0.f;
}
