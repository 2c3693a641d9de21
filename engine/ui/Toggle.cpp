/*
 * Keeps an on/off value in step with a check graphic, listeners and an optional group. Clicks,
 * SetIsOn and SetIsOnWithoutNotify go through Set, where the group can refuse a switch-off, while
 * SetIsOnFromGroup skips that check. Enabling joins the group and disabling leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = isActiveAndEnabled() ? group.Get() : nullptr;
    if (!value && g && !g->CanTurnOff(this)) return;
    isOn_ = value;
    ShowGraphic();
    // isOn_ must already be true here, so that CanTurnOff lets the others go off; their events
    // come before this one's.
    if (value && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetIsOnFromGroup(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leaves the group actually joined, as the public group field may have been reassigned
    // meanwhile.
    if (ToggleGroup* old = registeredIn_.Get()) old->UnregisterToggle(this);
    registeredIn_.Reset();
    group.Reset(newGroup);
    if (newGroup && isActiveAndEnabled()) {
        newGroup->RegisterToggle(this);
        registeredIn_.Reset(newGroup);
        if (isOn_) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(this);
        registeredIn_.Reset(g);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* old = registeredIn_.Get()) old->UnregisterToggle(this);
    registeredIn_.Reset();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
