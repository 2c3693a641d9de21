#pragma once
// The settings screen's vibration switch ("can_vibrate").
#include "toolkit/Audio/SettingToggle.h"

namespace OrvikExtension::GUI {

class VibrateToggler : public SettingToggle {
public:
    /// PlayerDatas::CanVibrate().
    bool StartState() override;
    /// PlayerDatas::SetCanVibrate(value), which raises OnChangeVibrateSettingCallback.
    void OnToggle(bool value) override;
};

}  // namespace OrvikExtension::GUI
