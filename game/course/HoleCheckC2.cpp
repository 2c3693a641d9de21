/*
 * Reports each entry of a collider tagged Player to analytics; without a logger instance the entry
 * goes unrecorded.
 */
#include "game/course/HoleCheckC2.h"

#include "engine/physics/Collider.h"
#include "game/stage/TagNamesC2.h"
#include "services/analytics/FirebaseLogger.h"

void HoleCheckC2::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    if (auto* logger = API::LogEvent::FirebaseLogger::Ins()) logger->LogEvent("fall_into_hole");
}
