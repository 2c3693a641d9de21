#pragma once
// A switch of the settings screen over the toolkit's ToggleButton on the same object: each time
// the object is enabled (each time the screen opens) the button is set up to show StartState,
// the stored value; a press flips the button, which calls OnToggle with the new state to store.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "toolkit/Widgets/ToggleButton.h"

namespace OrvikExtension::GUI {

class SettingToggle : public engine::Component {
public:
    /// The on/off button; empty: the ToggleButton on the same object, found when created.
    engine::WeakRef<ToggleButton> toggle;

    /// The stored state the button shows when the object is enabled.
    virtual bool StartState() = 0;
    /// Stores the state the button was switched to.
    virtual void OnToggle(bool value) = 0;

    void Awake() override;
    void OnEnable() override;

private:
    /// Finds the button (once) and listens to it; false when there is none.
    bool Bind();
    bool bound_ = false;
};

}  // namespace OrvikExtension::GUI
