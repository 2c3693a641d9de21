/*
 * Holds raw pointers to the registered toggles, in the order they joined, and switches the rest
 * off when one comes on. A toggle asks CanTurnOff before going off and calls NotifyToggleOn after
 * coming on. Unless switching off is allowed, Start settles a group that begins with none or
 * several on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // A repeated registration is ignored, so SetGroup and OnEnable may both add the same toggle.
    if (toggle && std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy: a listener may move toggles in or out of the group.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* other : toggles) {
        if (other == toggle || !other->isOn()) continue;
        if (sendCallback)
            other->SetIsOnFromGroup(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::CanTurnOff(const Toggle* toggle) const {
    if (allowSwitchOff) return true;
    // With A on and B off, A is refused because no other toggle is on, while B would pass.
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Toggle* t) { return t != toggle && t->isOn(); });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->isOn()) on.push_back(t);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Otherwise CanTurnOff would refuse the last toggle still on; the previous setting is put back
    // after the loop.
    allowSwitchOff = true;
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    // Toggles set on without the group: keep the first.
    NotifyToggleOn(on.front());
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace engine::ui
