#pragma once
// Makes its toggles exclusive: turning one on turns the others off (each raising its
// onValueChanged). Without `allowSwitchOff` one toggle always stays on: clicking the toggle
// that is on leaves it on, and when the group starts with none on, the first one is turned on.
// Toggles join by naming the group in their `group` field (or Toggle::SetGroup) and take part
// while they are enabled.
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    /// All toggles may be off at once.
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// `toggle` was turned on: turn every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    /// Whether `toggle` may be turned off now (another one is on, or switching off is allowed).
    bool CanTurnOff(const Toggle* toggle) const;
    bool AnyTogglesOn() const;
    /// The toggles that are on (one at most unless toggles were set without the group).
    std::vector<Toggle*> ActiveToggles() const;
    /// The first toggle that is on, or nullptr.
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    /// With switching off forbidden and nothing on, turns the first toggle on.
    void EnsureValidState();

    void Start() override;

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
