#include "game/stage/TriggerRestart.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/stage/TagNamesC2.h"

void TriggerRestart::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    engine::Log::Info("TriggerRestart: the restart screen is not in this build yet");
}

void TriggerRestart::OnTriggerExit(engine::Collider& /*other*/) {}
