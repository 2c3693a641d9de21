/*
 * Reads the path once at start, puts the hand on its first point and lets an endless tween carry
 * it on through the others. Joystick input then switches off the object this component sits on,
 * and OnDestroy ends the tween.
 */
#include "game/screens/MovingTutorial.h"

#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/ValueTweens.h"
#include "game/character/ControlPositionJoyStick.h"

void MovingTutorial::Start() {
    // Step 1: the path in local positions, the hand at its start, looping without end.
    std::vector<engine::Vec3> points;
    // Points whose object is gone are left out; the others keep their order.
    for (const auto& p : paths)
        if (engine::GameObject* point = p.Get()) points.push_back(point->transform()->localPosition());
    engine::GameObject* moved = hand.Get();
    if (moved && !points.empty()) {
        moved->transform()->SetLocalPosition(points.front());
        // With a single point, or a time of zero or less, the hand just rests on the first point.
        // With three points the tween gets the last two, as the hand already stands on the first.
        if (points.size() > 1 && time > 0.f) {
            engine::Transform* target = moved->transform();
            // The tween ends with the hand's object (its target), so the transform outlives it.
            pathTween_ = engine::tween::Path([target] { return target->localPosition(); },
                                             [target](engine::Vec3 v) { target->SetLocalPosition(v); },
                                             std::span<const engine::Vec3>(points).subspan(1), time)
                             .SetEase(engine::tween::Ease::Linear)
                             .SetLoops(-1)
                             .SetTarget(moved);
        }
    }
    listeners() +=
        ControlPositionJoyStick::OnChangeMoveInput.Subscribe([this](engine::Vec2 v) { OnMoveInput(v); });
}

void MovingTutorial::OnMoveInput(engine::Vec2 input) {
    // Each axis is tested on its own: (0.02, 0) hides the hint, (0.01, -0.01) does not.
    if (std::abs(input.x) > 0.01f || std::abs(input.y) > 0.01f) gameObject()->SetActive(false);
}

void MovingTutorial::OnDestroy() {
    pathTween_.Kill(false);
}
