#pragma once
// The show and hide states of interface elements and the settings each graphic animation plays
// towards (set in the screen templates).
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace OrvikExtension::Animation {

enum class GraphicState { Visible = 0, Hidden = 1 };

struct GraphicAnimConfigs {
    /// Curve of the tween; Unset means the tweening library's default.
    engine::tween::Ease Ease = engine::tween::Ease::Unset;
    /// Seconds of real time.
    float TimeDo = 0.5f;
};

struct GraphicFadeConfig : GraphicAnimConfigs {
    /// Canvas-group alpha, 0..1.
    float Alpha = 1.f;
};

struct MoveConfigs : GraphicAnimConfigs {
    /// Anchored position, canvas units.
    engine::Vec2 AnchorPosition{0.f};
};

struct ScaleConfigs : GraphicAnimConfigs {
    /// Local scale.
    engine::Vec3 Scale{1.f};
};

}  // namespace OrvikExtension::Animation
