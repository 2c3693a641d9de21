#pragma once
// Climbing settings of the character, inside PlayerMoveConfigsW. See PlayerW's climbing
// operations for how each is used.
#include "engine/core/Layers.h"
#include "engine/tween/Ease.h"

struct ClimbConfig {
    /// Layers that can be climbed; also the layers that block head room.
    engine::LayerMask Layer = engine::kAllLayers;
    /// Height of the hand probes' start above the character's position, units.
    float RaycastHeight = 2.f;
    /// Distance of the probes' start in front of the character (model forward), units.
    float RaycastZ = 0.3f;
    /// Length of each downward hand probe, units.
    float RaycastDistance = 1.f;
    /// Radius of each hand probe sphere, units.
    float RaycastRadius = 0.1f;
    /// Sideways offset of each hand probe from the probe start, units.
    float HandDistance = 0.25f;
    /// Largest horizontal distance between the climb start point and the ledge point, units.
    float ClimbStep = 0.4f;
    /// How far below the ledge point the body hangs when the climb starts, units.
    float BeginOffset = 1.5f;
    /// Seconds of the pull-up onto the ledge.
    float TimeDo = 0.6f;
    /// Largest slope under each hand, degrees (strictly below is climbable).
    float AngleThreshold = 40.f;
    /// Ease of the pull-up movement.
    engine::tween::Ease DoEase = engine::tween::Ease::OutQuad;
};
