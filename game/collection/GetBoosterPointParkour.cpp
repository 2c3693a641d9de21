/*
 * Offers a booster record on a stand and answers with empty texts and no avatar when none is set.
 * Get only asks the manager to use the booster; the stand is hidden later, when the manager's
 * state event reaches UpdateState.
 */
#include "game/collection/GetBoosterPointParkour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collection/BoosterManagerW.h"
#include "game/collection/BoosterW.h"

std::string GetBoosterPointParkour::ID() const {
    return booster ? booster->ID : std::string();
}
std::string GetBoosterPointParkour::Name() const {
    return booster ? booster->Name : std::string();
}
std::string GetBoosterPointParkour::Description() const {
    return booster ? booster->Description : std::string();
}
std::shared_ptr<engine::ui::Sprite> GetBoosterPointParkour::Avatar() const {
    return booster ? booster->Avatar : nullptr;
}

void GetBoosterPointParkour::Init() {
    if (!booster) {
        engine::Log::Error("GetBoosterPointParkour '{}': no booster set", gameObject()->name());
        return;
    }
    CreateModel(booster->ModelPrefab.get());
    listeners() += BoosterManagerW::OnUpdateBoosterState.Subscribe(
        [this](BoosterW* changed, bool value) { UpdateState(changed, value); });
}

void GetBoosterPointParkour::Get() {
    if (BoosterManagerW* manager = BoosterManagerW::Ins())
        manager->UseBooster(booster);
    else
        engine::Log::Error("GetBoosterPointParkour: no booster manager to use '{}'", ID());
}

// Compares by ID, so stands that offer the same booster hide together. A false value is ignored,
// which is why the stand does not come back when the booster ends.
void GetBoosterPointParkour::UpdateState(BoosterW* changed, bool value) {
    if (booster && value && changed && changed->ID == booster->ID) ShowMain(false);
}
