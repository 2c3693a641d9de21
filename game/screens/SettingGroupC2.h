#pragma once
// The camera sliders of the settings popup: field of view ("fov_seting") and turning
// sensitivity ("sensitive_seting"), both 0..1. They show the stored values when the group
// starts and store every change through the data manager, which tells the cameras.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Slider.h"

class SettingGroupC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Slider> fovSetting;
    engine::WeakRef<engine::ui::Slider> sensitiveSetting;

    void Start() override;
};
