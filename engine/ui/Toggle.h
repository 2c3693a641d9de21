#pragma once
// An on/off control: a click flips `isOn`, shows or hides its check graphic and raises
// onValueChanged with the new value.
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on (a check mark).
    WeakRef<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged when it changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine::ui
