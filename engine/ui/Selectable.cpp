/*
 * Derives one visual state from the `interactable` flag, the canvas groups above, the pointer
 * counts and the selection, and fades the target graphic's tint to match it. The pointer and
 * selection handlers change a count or the flag, then call RefreshState, which records the state
 * and hands it to the virtual DoStateTransition. Update compares the recorded state with the
 * current one, which catches changes that bring no event.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && groupsAbove_.AllowInteraction(gameObject());
}

// The order of the tests is the priority: a selected control that is held down shows Pressed, and
// one that is not interactable shows Disabled whatever the pointers do.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (IsHighlighted()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    // Counts left over here would make the control look pressed or highlighted when it is enabled
    // again.
    pointersDown_ = 0;
    pointersInside_ = 0;
    hasSelection_ = false;
    stateShown_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(Color::White(), 0.f);
}

void Selectable::Update() {
    if (!stateShown_ || currentSelectionState() != shownState_) RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    shownState_ = currentSelectionState();
    stateShown_ = true;
    DoStateTransition(shownState_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        default:
            break;
    }
    const float k = colors.colorMultiplier;
    // Alpha is scaled too: a multiplier of 2 lifts a disabled alpha of 0.5 to 1.
    c = {c.r * k, c.g * k, c.b * k, c.a * k};
    g->CrossFadeColor(c, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // A count, not a flag: with two fingers down the control stays pressed until both are up.
    ++pointersDown_;
    // Taking the selection lets text fields read the keyboard; keys of an on-screen keypad
    // leave it with the field they type into.
    if (!ExecuteEvents::GetEventHandler<ISelectionKeeper>(gameObject()))
        EventSystem::Get().SetSelectedGameObject(gameObject());
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Stops at zero because a press ignored while not interactable was never counted, yet its
    // release still arrives here.
    pointersDown_ = std::max(0, pointersDown_ - 1);
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++pointersInside_;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointersInside_ = std::max(0, pointersInside_ - 1);
    RefreshState(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    RefreshState(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    RefreshState(false);
}

}  // namespace engine::ui
