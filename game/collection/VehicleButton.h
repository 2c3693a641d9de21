#pragma once
// The play HUD's vehicle button: a fully watched rewarded ad ("get_wing_button") mounts
// wingData on the character.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"

class VehicleDataW;

class VehicleButton : public engine::Component {
public:
    std::shared_ptr<VehicleDataW> wingData;
    /// Its button; empty: the button on this object.
    engine::WeakRef<engine::ui::Button> button;

    void Start() override;
    void Click();
};
