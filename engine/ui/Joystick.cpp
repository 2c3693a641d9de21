/*
 * Turns a pointer position into a two-axis value and moves the handle to match. A press is
 * processed as a drag: OnDrag measures the offset from the background's centre, HandleInput
 * adjusts input_, and UpdateHandle places the handle from it. Snapping is applied only when
 * Horizontal or Vertical is read, so the handle follows the unsnapped value. Release and disabling
 * both go through ResetInput.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Joystick::SetHandleRange(float range) {
    handleRange_ = std::isfinite(range) ? std::abs(range) : 1.f;
}

void Joystick::SetDeadZone(float zone) {
    deadZone_ = std::isfinite(zone) ? std::abs(zone) : 0.f;
}

float Joystick::Snap(float value, bool horizontalAxis) const {
    if (value == 0.f) return 0.f;
    const float sign = value > 0.f ? 1.f : -1.f;
    if (axisOptions != JoystickAxis::Both) return sign;
    // Angle of the direction from straight up, 0..180 degrees.
    const float angle = AngleBetween(Vec3(input_, 0.f), Vec3(0.f, 1.f, 0.f));
    // The angle is the same on the left and right, so the sign supplies the side. Input (0.3, 0.9)
    // lies about 18 degrees from up: x reads 0 and y reads 1.
    if (horizontalAxis) return (angle < 22.5f || angle > 157.5f) ? 0.f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.f : sign;
}

float Joystick::Horizontal() const {
    return snapX ? Snap(input_.x, true) : input_.x;
}

float Joystick::Vertical() const {
    return snapY ? Snap(input_.y, false) : input_.y;
}

const Camera* Joystick::CanvasCamera() const {
    RectTransform* bg = background.Get();
    Canvas* canvas = bg ? bg->canvas() : nullptr;
    if (!canvas) return nullptr;
    Canvas* root = canvas->rootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera.Get() : nullptr;
}

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screenPosition) const {
    RectTransform* bg = background.Get();
    if (!bg) return Vec2(0.f);
    RectTransform* parent = bg->parentRect();
    if (!parent) return Vec2(bg->transform()->InverseTransformPoint(Vec3(screenPosition, 0.f)));
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPosition, CanvasCamera(),
                                                                  local))
        return bg->anchoredPosition();
    // The anchored position is measured from the anchors' reference point (where the pivot sits
    // with a zero anchored position) to the pivot.
    const Rect pr = parent->rect();
    const Vec2 anchorMin = pr.min() + bg->anchorMin() * pr.size();
    const Vec2 anchorMax = pr.min() + bg->anchorMax() * pr.size();
    // With stretched anchors the pivot picks a point between them. For a parent spanning -400 to
    // 400 with both anchors at 0, the reference is -400, so a local x of -300 gives 100.
    const Vec2 reference = anchorMin + (anchorMax - anchorMin) * bg->pivot();
    return local - reference;
}

void Joystick::Setup() {
    ResetInput();
    if (!background) return;
    // The handle is centred on the background whatever its anchors were.
    if (RectTransform* h = handle.Get()) {
        // UpdateHandle and ResetInput count on position 0 being the background's centre, which
        // needs centred anchors and pivot.
        h->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        h->SetPivot({0.5f, 0.5f});
        h->SetAnchoredPosition({0.f, 0.f});
    }
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    // OnDrag returns before storing the id when there is no background, yet the press must still
    // count as held.
    pointerId_ = eventData.pointerId;
    OnDrag(eventData);
    onPointerDown.Invoke(eventData);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& eventData) {
    RectTransform* bg = background.Get();
    if (!bg) return;
    pointerId_ = eventData.pointerId;

    // 1. The finger's offset from the background's centre, in radius units.
    const Camera* camera = CanvasCamera();
    const Rect r = bg->rect();
    const Vec2 radius = r.size() * 0.5f;
    const Vec3 scale = bg->transform()->lossyScale();
    const Vec2 radiusPixels(radius.x * std::abs(scale.x), radius.y * std::abs(scale.y));
    if (radiusPixels.x <= 1e-4f || radiusPixels.y <= 1e-4f) return;
    const Vec3 centreWorld = bg->transform()->TransformPoint(Vec3(r.center(), 0.f));
    const Vec2 centre = RectTransformUtility::WorldToScreenPoint(camera, centreWorld);
    // A background 200 wide at scale 0.5 has a radiusPixels.x of 50, so a finger 25 pixels right
    // of the centre gives 0.5.
    Vec2 offset = (eventData.position - centre) / radiusPixels;
    // Dropping the unused axis before the length is taken keeps it out of the dead zone test and
    // the clamp.
    if (axisOptions == JoystickAxis::Horizontal) offset.y = 0.f;
    if (axisOptions == JoystickAxis::Vertical) offset.x = 0.f;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = Vec2(0.f);

    // 2. The hook decides the value; 3. the handle follows it.
    input_ = offset;
    const float magnitude = glm::length(offset);
    const Vec2 normalised = magnitude > 1e-6f ? offset / magnitude : Vec2(0.f);
    HandleInput(magnitude, normalised, radius, camera);
    UpdateHandle(radius);
    onDrag.Invoke(eventData);
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 /*radius*/, const Camera* /*camera*/) {
    // With a dead zone of 0.2, magnitude 0.1 gives 0, 0.5 stays 0.5 without rescaling, and 1.7 is
    // cut to length 1.
    if (magnitude <= deadZone_)
        input_ = Vec2(0.f);
    else if (magnitude > 1.f)
        input_ = normalised;
}

void Joystick::UpdateHandle(Vec2 radius) {
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(input_ * radius * handleRange_);
}

void Joystick::ResetInput() {
    input_ = Vec2(0.f);
    pointerId_ = kNoPointer;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0.f, 0.f});
}

// Any release lets go: owners send a fresh event on focus loss, whatever finger held it.
void Joystick::OnPointerUp(PointerEventData& eventData) {
    // The reset comes first, so listeners read zero values and isPressed as false.
    ResetInput();
    onPointerUp.Invoke(eventData);
}

void Joystick::OnDisable() {
    // A joystick hidden mid-drag must not keep steering.
    ResetInput();
}

}  // namespace engine::ui
