#pragma once
// The on-screen joystick base: a background ring and a handle inside it. Pressing or dragging
// on the joystick's object moves the handle toward the finger (up to `handleRange` radii) and
// sets the values, -1..1 per axis (the finger's offset from the background's centre in units of
// the background's half size, clamped to the circle); releasing returns the handle and the
// values to 0.
//
//   dead zone  magnitudes up to `deadZone` (radius units) read 0; beyond it the raw value.
//   axes       Horizontal or Vertical keep only that axis.
//   snapping   an axis with snapping reads -1, 0 or 1: with both axes in use by the eight-way
//              sector of the direction (the axis reads 0 within 22.5 degrees of the other axis),
//              with one axis by the value's sign.
//
// Variants override the hooks: Setup() (once when the joystick starts; also call it after
// changing the layout), the pointer handlers, and HandleInput(), which receives on every drag the
// handle's magnitude in radius units, the normalised direction, the radius (canvas units, per
// axis) and the canvas camera, and decides the value. The three callback lists are raised after
// each press, drag and release.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;
class PointerEventData;

enum class JoystickAxis { Both, Horizontal, Vertical };

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
public:
    /// The ring: its half size is the joystick's radius.
    WeakRef<RectTransform> background;
    /// The knob, a child of the background.
    WeakRef<RectTransform> handle;
    JoystickAxis axisOptions = JoystickAxis::Both;
    bool snapX = false;
    bool snapY = false;

    /// How far the handle travels, in radii (default 1). Negative settings read as their size.
    float HandleRange() const { return handleRange_; }
    void SetHandleRange(float range);
    /// Magnitudes up to this read 0 (radius units, 0..1; default 0).
    float DeadZone() const { return deadZone_; }
    void SetDeadZone(float zone);

    /// -1..1 (snapped if snapX).
    float Horizontal() const;
    /// -1..1 (snapped if snapY).
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    /// True while a pointer holds the joystick.
    bool isPressed() const { return pointerId_ != kNoPointer; }

    /// Raised after the joystick handled a press, a drag and a release.
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onDrag;
    Event<PointerEventData&> onPointerUp;

    RectTransform* Background() const { return background.Get(); }
    /// A screen point as the anchored position that puts the background's pivot on it.
    Vec2 ScreenPointToAnchoredPosition(Vec2 screenPosition) const;

    /// Once when the joystick starts (and again when a variant or its owner asks).
    virtual void Setup();
    /// Press: handled as a drag (the handle jumps to the finger), then onPointerDown.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    /// Release: values and handle back to 0, then onPointerUp.
    void OnPointerUp(PointerEventData& eventData) override;
    /// Drags start with the first movement (no threshold).
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Start() override { Setup(); }
    void OnDisable() override;

protected:
    /// Decides the value from the finger's magnitude (radius units) and direction; the base
    /// applies the dead zone and clamps to the circle.
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const Camera* camera);
    /// The camera of the canvas the joystick is on (nullptr for overlay canvases).
    const Camera* CanvasCamera() const;
    /// Moves the handle to the value (× radius × handle range).
    void UpdateHandle(Vec2 radius);
    /// Values and handle back to 0 (no callbacks).
    void ResetInput();

    /// The raw value before snapping.
    Vec2 input_{0.f};
    static constexpr int kNoPointer = -100000;
    int pointerId_ = kNoPointer;

private:
    float Snap(float value, bool horizontalAxis) const;

    float handleRange_ = 1.f;
    float deadZone_ = 0.f;
};

}  // namespace engine::ui
