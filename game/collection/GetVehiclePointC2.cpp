/*
 * Offers a vehicle on a stand and mounts it on the current player's character when the offer is
 * taken. The stand's visibility follows the character's equip and remove events, so Get does not
 * hide it itself.
 */
#include "game/collection/GetVehiclePointC2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/PlayerW.h"
#include "game/collection/VehicleDataW.h"
#include "game/stage/GameplayManagerW.h"

int GetVehiclePointC2::Price() const {
    return currentVehicle ? currentVehicle->Price : 0;
}
std::string GetVehiclePointC2::ID() const {
    return currentVehicle ? currentVehicle->ID : std::string();
}
std::string GetVehiclePointC2::Name() const {
    return currentVehicle ? currentVehicle->Name : std::string();
}
std::string GetVehiclePointC2::Description() const {
    return currentVehicle ? currentVehicle->Description : std::string();
}
std::shared_ptr<engine::ui::Sprite> GetVehiclePointC2::Avatar() const {
    return currentVehicle ? currentVehicle->Avatar : nullptr;
}

void GetVehiclePointC2::Init() {
    if (!currentVehicle) {
        engine::Log::Error("GetVehiclePointC2 '{}': no vehicle set", gameObject()->name());
        return;
    }
    CreateModel(currentVehicle->Model.get());
    // Neither event says which vehicle it concerns, so the stands hide together on a mount,
    // whatever they offer, and return together on a dismount.
    listeners() += CharacterGraphicW::OnEquipVehicle.Subscribe([this] { ShowMain(false); });
    listeners() += CharacterGraphicW::OnRemoveVehicle.Subscribe([this] { ShowMain(true); });
}

void GetVehiclePointC2::Get() {
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    PlayerW* player = gameplay ? gameplay->Player() : nullptr;
    // A missing manager, player or graphic falls through as null to the one error below.
    // SetVehicle receives a plain pointer; this point keeps its own shared reference to the
    // record.
    if (CharacterGraphicW* graphic = player ? player->Graphic() : nullptr)
        graphic->SetVehicle(currentVehicle.get());
    else
        engine::Log::Error("GetVehiclePointC2: no character to mount '{}' on", ID());
}
