#pragma once
// An on/off control: a click flips `isOn`, shows or hides its check graphic and raises
// onValueChanged with the new value. In a ToggleGroup, turning it on turns the group's other
// toggles off, and it cannot be turned off when it is the group's only one on (unless the
// group allows switching off).
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on (a check mark).
    WeakRef<Graphic> graphic;
    /// The group this toggle is exclusive in (may be empty); it joins when enabled. From code
    /// change it with SetGroup.
    WeakRef<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged when it changes. The group may refuse turning off.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    /// Moves the toggle into `newGroup` (or out of any group with nullptr).
    void SetGroup(ToggleGroup* newGroup);
    /// The group turns this toggle off because another one came on.
    void SetIsOnFromGroup(bool value);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowGraphic();
    void Set(bool value, bool notify);
    bool isOn_ = false;
    WeakRef<ToggleGroup> registeredIn_;
};

}  // namespace engine::ui
