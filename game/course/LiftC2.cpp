/*
 * Moves the lift with a single tween that Go starts and ResetPosition kills, each after its
 * base-class step.
 */
#include "game/course/LiftC2.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace tween = engine::tween;

void LiftC2::ResetPosition() {
    TransporterC2::ResetPosition();
    // Killed before the position is set, otherwise the running tween would pull the lift off
    // startPos again.
    moveTween.Kill();
    if (startPos) transform()->SetPosition(startPos->position());
}

void LiftC2::Go() {
    TransporterC2::Go();
    if (!destination) {
        engine::Log::Error("LiftC2 '{}': no destination; it stays where it is", gameObject()->name());
        return;
    }
    moveTween.Kill();
    moveTween = tween::Move(transform(), destination->position(), timeMove)
                    .SetEase(tween::Ease::Linear)
                    .SetUpdateType(tween::UpdateType::Fixed);
}
