/*
 * Ties a ToggleButton to a stored setting. Awake and OnEnable both go through Bind, so whichever
 * comes first finds the button and subscribes to it.
 */
#include "toolkit/Audio/SettingToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace OrvikExtension::GUI {

bool SettingToggle::Bind() {
    // A second subscription would store each press twice; once bound, the result only tells
    // whether the button still exists.
    if (bound_) return toggle.Get() != nullptr;
    if (!toggle) toggle.Reset(GetComponent<ToggleButton>());
    ToggleButton* button = toggle.Get();
    if (!button) return false;
    // Set only after a button is found, so a failed search is tried again at the next enable.
    bound_ = true;
    listeners() += button->OnToggle.Subscribe([this](bool value) { OnToggle(value); });
    return true;
}

void SettingToggle::Awake() {
    if (!Bind())
        engine::Log::Error(
            "Settings switch on '{}': no ToggleButton on the object; it shows and stores nothing",
            gameObject()->name());
}

void SettingToggle::OnEnable() {
    if (!Bind()) return;
    toggle->SetUp(StartState());
}

}  // namespace OrvikExtension::GUI
