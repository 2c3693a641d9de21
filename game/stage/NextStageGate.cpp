/*
 * Ties entering the gate to a world load: the character is moved only in the load's callback, so a
 * refused or failed load puts nobody on a checkpoint.
 */
#include "game/stage/NextStageGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/character/PlayerW.h"
#include "game/stage/CheckPointC2.h"
#include "game/stage/StageManagerW.h"

void NextStageGate::OnPlayerEnter(PlayerW* player) {
    StageManagerW* stages = StageManagerW::Ins();
    if (!stages || !NextWorld) {
        engine::Log::Error("NextStageGate: no stage manager or no next world set");
        return;
    }
    // The load ends many frames later, so the callback holds a weak reference and looks the
    // manager up again; either may be gone by then.
    engine::WeakRef<PlayerW> traveller(player);
    stages->Load(NextWorld, true, [traveller](bool loaded) {
        StageManagerW* manager = StageManagerW::Ins();
        Stage* first = manager ? manager->firstStage() : nullptr;
        if (!loaded || !first || !traveller) return;
        CheckPointC2* checkPoint = first->CheckPoint.Get();
        traveller->SetPosition(checkPoint ? checkPoint->transform() : first->transform(), true);
    });
}

void NextStageGate::SetOpen(bool isOpen) {
    if (engine::Collider* collider = mainCollider.Get()) collider->SetEnabled(isOpen);
    if (engine::GameObject* force = envForce.Get()) force->SetActive(!isOpen);
}
