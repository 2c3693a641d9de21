/*
 * Keeps a value within its range and shows it through the anchors of the fill and the handle. The
 * setters and the pointer input all end in Set, which clamps, stores, updates the visuals and then
 * raises the event. A press or drag becomes a fraction of the area's length and then a value;
 * UpdateVisuals goes the other way.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

float Slider::ClampValue(float v) const {
    // NaN and infinity fall back to the minimum. The bounds are sorted because std::clamp needs
    // the lower one first, and minValue_ may be the larger.
    if (!std::isfinite(v)) v = minValue_;
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Runs the present value through the new range: with a maximum of 10, raising the minimum from
    // 0 to 3 moves a value of 1 to 3 and raises the event.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    // Raised last, so a listener already finds the new value and visuals in place.
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue_ == minValue_) return 0.f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.f, 1.f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Only the sliding axis changes. Reversed at 0.25, the fill spans anchors 0.75 to 1 and
        // the handle sits at 0.75.
        lo[a] = reversed() ? 1.f - n : 0.f;
        hi[a] = reversed() ? 1.f : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1.f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the handle's parent, else the fill's parent.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    const Rect r = area->rect();
    const int a = axis();
    const float span = r.size()[a];
    if (span <= 0.f) return;
    // In an area 200 wide starting at -100, a local x of -50 gives 0.25. Points past the ends are
    // clamped by SetNormalizedValue.
    float n = (local[a] - r.min()[a]) / span;
    if (reversed()) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The base handler returns without a sign when it ignores the press, so the test is repeated.
    if (!IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace engine::ui
