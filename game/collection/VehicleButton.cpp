/*
 * Plays a rewarded ad on a click and mounts the vehicle once it was fully watched.
 */
#include "game/collection/VehicleButton.h"

#include "engine/core/Log.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/PlayerW.h"
#include "game/collection/VehicleDataW.h"
#include "game/screens/ScreenAds.h"
#include "game/stage/GameplayManagerW.h"

void VehicleButton::Start() {
    // A button already assigned takes precedence over the one on this object.
    if (!button) button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button.Get()) listeners() += b->onClick.Subscribe([this] { Click(); });
}

void VehicleButton::Click() {
    // The shared copy keeps the vehicle alive until the ad ends, and the callback needs nothing
    // from this button, which may be gone by then.
    std::shared_ptr<VehicleDataW> vehicle = wingData;
    ScreenAds::ShowRewardedVideo("get_wing_button", [vehicle](bool watched) {
        if (!watched) return;
        // The character is looked up after the ad, so the one present at that moment is used.
        GameplayManagerW* gameplay = GameplayManagerW::Ins();
        PlayerW* player = gameplay ? gameplay->Player() : nullptr;
        CharacterGraphicW* graphic = player ? player->Graphic() : nullptr;
        if (!vehicle || !graphic) {
            engine::Log::Error("VehicleButton: no vehicle or no character to mount it on");
            return;
        }
        graphic->SetVehicle(vehicle.get());
    });
}
