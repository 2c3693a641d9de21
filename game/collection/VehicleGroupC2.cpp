/*
 * Offers a randomly picked vehicle while the player is in the trigger zone and mounts it on a
 * click. GetNewVehicle stores the pick in `vehicle`, which Click later reads, so the vehicle
 * mounted is the one that was offered. Hiding the board leaves that pick stored.
 */
#include "game/collection/VehicleGroupC2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/PlayerW.h"
#include "game/collection/VehicleDataW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/TagNamesC2.h"

namespace {
// Resolves the character's graphic afresh on each call and gives nullptr when any link on the way
// is absent.
CharacterGraphicW* TheGraphic() {
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    PlayerW* player = gameplay ? gameplay->Player() : nullptr;
    return player ? player->Graphic() : nullptr;
}
}  // namespace

void VehicleGroupC2::Start() {
    if (engine::ui::Button* b = getButton.Get()) listeners() += b->onClick.Subscribe([this] { Click(); });
    // The board starts hidden until an offer is made.
    ShowBoard(false);
}

void VehicleGroupC2::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(TagNamesC2::Player)) GetNewVehicle();
}

void VehicleGroupC2::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(TagNamesC2::Player)) ShowBoard(false);
}

void VehicleGroupC2::GetNewVehicle() {
    ShowBoard(false);
    const CharacterGraphicW* graphic = TheGraphic();
    // A mounted character gets no offer, and the board stays hidden.
    if (graphic && graphic->HasVehicle()) return;
    if (vehicles.empty()) {
        engine::Log::Error("VehicleGroupC2 '{}': no vehicles to offer", gameObject()->name());
        return;
    }
    // The index relies on Range excluding its upper bound: 3 vehicles need indices 0 to 2.
    vehicle = vehicles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(vehicles.size())))];
    // A vehicle without an avatar is still offered, with the previous picture left showing.
    if (engine::ui::Image* image = avatarImage.Get(); image && vehicle && vehicle->Avatar)
        image->sprite = vehicle->Avatar;
    ShowBoard(true);
}

void VehicleGroupC2::Click() {
    if (CharacterGraphicW* graphic = TheGraphic(); graphic && vehicle)
        graphic->SetVehicle(vehicle.get());
    else
        engine::Log::Error("VehicleGroupC2: no vehicle offered or no character to mount it on");
    ShowBoard(false);
}

void VehicleGroupC2::ShowBoard(bool show) {
    engine::GameObject* shown = board ? board.Get() : gameObject();
    if (shown) shown->SetActive(show);
}
