/*
 * Lets only colliders with the player tag through, then calls the linked transporter's virtual
 * ResetPosition.
 */
#include "game/course/TransportReseterC2.h"

#include "engine/physics/Collider.h"
#include "game/stage/TagNamesC2.h"

void TransportReseterC2::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    if (TransporterC2* t = transporter.Get()) t->ResetPosition();
}
