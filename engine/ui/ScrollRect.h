#pragma once
// A scroll view: `content` (a child of `viewport`, usually grown by a ContentSizeFitter) moves
// inside the viewport, which clips it (give the viewport a RectMask2D). The content follows a
// dragging finger or mouse, keeps gliding after release with `inertia` (the speed falls to
// `decelerationRate` of itself per second) and, with Elastic movement, can be pulled past its
// edges with growing resistance and springs back within about `elasticity` seconds; Clamped
// never leaves the edges, Unrestricted has none. The mouse wheel scrolls by
// `scrollSensitivity` canvas units per step.
//
// A press on a button inside the view still clicks it; once the pointer moves past the event
// system's drag threshold the view scrolls instead and the button's click is cancelled (the
// view is the drag handler above the button).
//
// The normalised position is 0..1 per axis: x 0 = the content's left edge at the viewport's
// left, 1 = its right edge at the right; y 0 = bottom, 1 = top. Moving every frame runs in
// LateUpdate on real time (scrolling works while the game is paused). onValueChanged is raised
// once per frame in which the content moved, with the normalised position.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// The element that moves.
    WeakRef<RectTransform> content;
    /// The visible window; empty = this element.
    WeakRef<RectTransform> viewport;
    /// Scrolling along x and along y.
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Elastic: seconds the content takes to spring back inside the edges (about).
    float elasticity = 0.1f;
    /// Keep moving after a drag is released.
    bool inertia = true;
    /// Fraction of the speed left after one second of gliding (0..1).
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step.
    float scrollSensitivity = 40.f;
    /// The normalised position, once per frame in which the content moved.
    Event<Vec2> onValueChanged;

    /// Canvas units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2(0.f); }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    /// Scrolls to a normalised position over `duration` seconds of real time (OutQuad); the
    /// tween stops when this view is destroyed.
    tween::Tween TweenNormalizedPosition(Vec2 target, float duration);

    /// The viewport's rectangle in screen pixels.
    Rect viewRectBounds();

    void LateUpdate();
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform* viewRect();
    /// Screen pixels per canvas unit of the content's parent.
    float Scale();
    /// How far (canvas units) the content, moved by `delta`, must go back to be inside the edges.
    Vec2 CalculateOffset(Vec2 delta);
    Vec2 ContentPosition();
    void SetContentPosition(Vec2 position);
    float NormalizedAxis(int axis);
    void SetNormalizedAxis(int axis, float value);

    Vec2 pointerStart_{0.f};
    Vec2 contentStart_{0.f};
    Vec2 velocity_{0.f};
    Vec2 previousPosition_{0.f};
    bool hasPrevious_ = false;
    bool dragging_ = false;
};

}  // namespace engine::ui
