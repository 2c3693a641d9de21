/*
 * Opens the restart screen when a collider with the player's tag enters the zone and closes it
 * when such a collider leaves; other colliders are ignored.
 */
#include "game/stage/TriggerRestart.h"

#include "engine/physics/Collider.h"
#include "game/screens/RestartGameGUIParkour.h"
#include "game/stage/TagNamesC2.h"
#include "toolkit/GUI/GUIController.h"

using OrvikExtension::GUI::GUIController;

void TriggerRestart::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(TagNamesC2::Player)) GUIController::Ins()->Open<RestartGameGUIParkour>();
}

void TriggerRestart::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(TagNamesC2::Player)) GUIController::Ins()->Close<RestartGameGUIParkour>();
}
