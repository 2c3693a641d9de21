/*
 * Moves a content rectangle behind a view by writing its anchored position. Drags and the wheel
 * place the content at once, while LateUpdate measures the speed of a drag, lets released content
 * glide or spring back, and reports movement. They share CalculateOffset as the rule for edges: it
 * compares world bounds but answers in the content parent's units, with Scale() converting between
 * the two. Normalized positions are worked out from the same bounds and can be read, set or
 * tweened.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

/// Speeds below this (canvas units per second) count as stopped.
constexpr float kStopSpeed = 1.f;

/// How far content pulled `overStretch` past an edge is shown: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // The result approaches viewSize but never reaches it: with a view of 100, a pull of 100 shows
    // as about 35.5. An empty view would divide by zero.
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::abs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretch < 0.f ? -1.f : 1.f);
}

/// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // Uses the incoming velocity, so it has to be computed before the next line replaces it. The
    // caller must keep velocity between frames for the motion to stay smooth.
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::viewRect() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::viewRectBounds() {
    RectTransform* view = viewRect();
    return view ? view->GetWorldRect() : Rect{};
}

// World units per unit of the content's parent, taken from x and used for both axes. A scale of
// zero or less becomes 1, so callers can divide by it.
float ScrollRect::Scale() {
    RectTransform* c = content.Get();
    const Transform* parent = c ? c->transform()->parent() : nullptr;
    const float s = parent ? parent->lossyScale().x : 1.f;
    return s > 0.f ? s : 1.f;
}

Vec2 ScrollRect::ContentPosition() {
    RectTransform* c = content.Get();
    return c ? c->anchoredPosition() : Vec2(0.f);
}

// An axis that does not scroll keeps its present value, and an unchanged position is not written,
// which avoids marking the layout dirty for nothing.
void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

// Returns the move that would bring the content back to the view's edges after it is shifted by
// delta, or zero where it already covers the view. With a view of 0..100, content of 20..220, no
// delta and scale 1, the gap at the low edge gives -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset(0.f);
    RectTransform* c = content.Get();
    RectTransform* view = viewRect();
    if (!c || !view || movementType == MovementType::Unrestricted) return offset;
    const float scale = Scale();
    const Rect viewBounds = view->GetWorldRect();
    const Rect contentBounds = c->GetWorldRect();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float lo = contentBounds.min()[a] + delta[a] * scale, hi = contentBounds.max()[a] + delta[a] * scale;
        const float viewLo = viewBounds.min()[a], viewHi = viewBounds.max()[a];
        // Content smaller than the view rests where its pivot puts it.
        if (const float extra = (viewHi - viewLo) - (hi - lo); extra > 0.f) {
            // Widens the content to the view's size around its pivot. Content 40 high with pivot y
            // = 1 in a view of 0..100 rests at 60..100: it widens to 0..100 and needs no
            // correction.
            lo -= extra * c->pivot()[a];
            hi += extra * (1.f - c->pivot()[a]);
        }
        // The range is now at least as long as the view, so at most one of these gaps can exist.
        if (lo > viewLo)
            offset[a] = (viewLo - lo) / scale;
        else if (hi < viewHi)
            offset[a] = (viewHi - hi) / scale;
    }
    return offset;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A finger on the view stops the glide.
    velocity_ = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content.Get()) return;
    // OnDrag measures from these two starting points rather than from the last event, so the
    // rubber-band reduction is not applied again to its own result.
    pointerStart_ = eventData.position;
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vec2 position = contentStart_ + (eventData.position - pointerStart_) / Scale();
    // Past an edge the content follows the pointer less and less.
    const Vec2 offset = CalculateOffset(position - ContentPosition());
    // Puts the content exactly on the edge. Elastic movement then gives part of the pull back: 100
    // past the low edge of a view of 100 has offset -100 and ends about 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = viewRect()->GetWorldRect().size() / Scale();
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, and LateUpdate turns it into the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content.Get()) return;
    Vec2 steps = eventData.scrollDelta;
    // A view that scrolls one way only takes either wheel axis for it.
    if (vertical && !horizontal && std::abs(steps.x) > std::abs(steps.y)) steps.y = steps.x;
    if (horizontal && !vertical && std::abs(steps.y) > std::abs(steps.x)) steps.x = steps.y;
    // Turning the wheel away from the user shows what is above (content moves down) or to the left.
    Vec2 position = ContentPosition() + Vec2(steps.x, -steps.y) * scrollSensitivity;
    // The wheel stops at the edges rather than bouncing.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - ContentPosition());
    // Otherwise a glide still running would carry the content on from where the wheel put it.
    velocity_ = Vec2(0.f);
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // Drag events that arrive after enabling again are ignored until a new drag begins.
    dragging_ = false;
    velocity_ = Vec2(0.f);
}

void ScrollRect::LateUpdate() {
    if (!content.Get()) return;
    const float dt = Time::unscaledDeltaTime();
    // Step 2 divides by dt, so a frame without elapsed time is skipped.
    if (dt <= 0.f) return;
    const Vec2 offset = CalculateOffset(Vec2(0.f));

    // Step 1: released content glides, and springs back inside the edges.
    if (!dragging_ && (offset != Vec2(0.f) || velocity_ != Vec2(0.f))) {
        Vec2 position = ContentPosition();
        for (int a = 0; a < 2; ++a) {
            // Each axis picks its own motion: one can spring back from an edge while the other
            // still glides.
            if (movementType == MovementType::Elastic && offset[a] != 0.f) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < kStopSpeed ? 0.f : speed;
            } else if (inertia) {
                // decelerationRate is the share of speed kept after one second, and the power
                // makes the slowdown independent of frame rate. At a rate of 0.25, a speed of 400
                // falls to 200 in half a second, whether in one frame or many.
                velocity_[a] *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
                if (std::abs(velocity_[a]) < kStopSpeed) velocity_[a] = 0.f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }

    // Step 2: while dragging, the speed follows the pointer's recent movement.
    const Vec2 now = ContentPosition();
    // Without an earlier position the first frame would read the content's whole offset as a
    // sudden speed.
    if (dragging_ && inertia && hasPrevious_) {
        const Vec2 newVelocity = (now - previousPosition_) / dt;
        // Blends in a share of the new speed that grows with dt: 20% for a 0.02 s frame, all of it
        // from 0.1 s on. One uneven frame therefore does not decide the glide.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10.f, 1.f));
    }
    if (!horizontal) velocity_.x = 0.f;
    if (!vertical) velocity_.y = 0.f;

    // Step 3: tell listeners once per frame in which the content moved.
    if (hasPrevious_ && now != previousPosition_) onValueChanged.Invoke(normalizedPosition());
    previousPosition_ = now;
    hasPrevious_ = true;
}

// 0 means the low edges meet and 1 the high edges. With a view of 0..100 and content of -50..250,
// 200 is hidden and 50 lies before the view, giving 0.25. The result is not clamped, so content
// pulled past an edge reads below 0 or above 1.
float ScrollRect::NormalizedAxis(int axis) {
    RectTransform* c = content.Get();
    RectTransform* view = viewRect();
    if (!c || !view) return 0.f;
    const Rect viewBounds = view->GetWorldRect();
    const Rect contentBounds = c->GetWorldRect();
    const float hidden = contentBounds.size()[axis] - viewBounds.size()[axis];
    const float fromStart = viewBounds.min()[axis] - contentBounds.min()[axis];
    if (hidden <= 0.f) return fromStart > 0.f ? 1.f : 0.f;
    return fromStart / hidden;
}

// The inverse of NormalizedAxis: 0.25 with 200 hidden puts the content's low edge 50 below the
// view's. When nothing is hidden the low edges are aligned whatever the value. This bypasses
// SetContentPosition, so it also moves an axis that does not scroll.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.Get();
    RectTransform* view = viewRect();
    if (!c || !view) return;
    const Rect viewBounds = view->GetWorldRect();
    const Rect contentBounds = c->GetWorldRect();
    const float hidden = std::max(0.f, contentBounds.size()[axis] - viewBounds.size()[axis]);
    const float targetMin = viewBounds.min()[axis] - value * hidden;
    Vec2 position = c->anchoredPosition();
    position[axis] += (targetMin - contentBounds.min()[axis]) / Scale();
    if (position != c->anchoredPosition()) c->SetAnchoredPosition(position);
    // Stops the glide on this axis so that it does not drift off the position just set.
    velocity_[axis] = 0.f;
}

Vec2 ScrollRect::normalizedPosition() {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}
float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(0, value);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(1, value);
}

tween::Tween ScrollRect::TweenNormalizedPosition(Vec2 target, float duration) {
    // Only the scrolling axes move.
    const Vec2 now = normalizedPosition();
    // The setter ignores the horizontal and vertical flags, so a locked axis is held by aiming at
    // its present value.
    if (!horizontal) target.x = now.x;
    if (!vertical) target.y = now.y;
    // Both functions capture this, so the tween must not run on after the component is gone. Every
    // step goes through the setter and so also cancels any glide.
    return tween::To([this] { return normalizedPosition(); }, [this](Vec2 v) { SetNormalizedPosition(v); },
                     target, duration)
        .SetTarget(gameObject())
        .SetUnscaled(true);
}

}  // namespace engine::ui
