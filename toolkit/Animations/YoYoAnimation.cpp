/*
 * Works out two local points from the axis, distance and pivot and loops a tween sequence between
 * them. OnPlay replaces any running sequence with one built from the current fields, so a changed
 * distance or axis shows at the next play. OnStop kills the sequence but keeps the rest position
 * for that play.
 */
#include "toolkit/Animations/YoYoAnimation.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace OrvikExtension::Animation {

namespace tw = engine::tween;

std::pair<engine::Vec3, engine::Vec3> YoYoAnimation::Points(engine::Vec3 from) const {
    engine::Vec3 direction{0.f};
    switch (axis) {
        case AnimAxis::X:
            direction.x = 1.f;
            break;
        case AnimAxis::Z:
            direction.z = 1.f;
            break;
        case AnimAxis::Y:
        default:
            direction.y = 1.f;
            break;
    }
    // At y = 2 with distance 0.1 on Y, Center gives 1.95 and 2.05, Negative 1.9 and 2.
    const engine::Vec3 step = direction * distance;
    std::pair<engine::Vec3, engine::Vec3> points;
    switch (pivot) {
        case AnimPivot::Center:
            points = {from - step * 0.5f, from + step * 0.5f};
            break;
        case AnimPivot::Negative:
            points = {from - step, from};
            break;
        case AnimPivot::Positive:
        default:
            points = {from, from + step};
            break;
    }
    if (reverse) std::swap(points.first, points.second);
    return points;
}

void YoYoAnimation::OnPlay() {
    bob_.Kill();
    engine::Transform* t = transform();
    if (!restPosition_) restPosition_ = t->localPosition();
    const auto [first, second] = Points(*restPosition_);
    // The first move has only an end point, so the object must already stand at `first`, where it
    // also waits out the delay.
    t->SetLocalPosition(first);

    // One timeline instead of a routine that waits for each move: the legs follow each other
    // without a frame's gap, so the bob keeps its period however long it runs.
    const engine::Transform* shownAt = ViewCullAnchor(/*movesColliders=*/true);
    bob_ = tw::NewSequence();
    bob_.Append(tw::LocalMove(t, second, timeDo).SetEase(ease).SetCullOutOfView(shownAt, kShowRadius));
    if (useStay) bob_.AppendInterval(timeStay1);
    bob_.Append(tw::LocalMove(t, first, timeDo).SetEase(ease).SetCullOutOfView(shownAt, kShowRadius));
    if (useStay) bob_.AppendInterval(timeStay2);
    // One loop lasts 2 x timeDo, plus both stays when useStay is set: 2 s with the defaults.
    bob_.SetLoops(-1).SetDelay(timeDelay).SetUnscaled(alwayUpdate);
}

void YoYoAnimation::OnStop() {
    bob_.Kill();
}

}  // namespace OrvikExtension::Animation
