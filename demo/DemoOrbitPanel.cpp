/*
 * Dragging changes only the wanted angles, yaw without limit, and Update then turns the pivot part
 * of the way toward them.
 */
#include "demo/DemoOrbitPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

namespace demo {

using namespace engine;

void DemoOrbitPanel::OnPointerDown(ui::PointerEventData& /*eventData*/) {}

void DemoOrbitPanel::OnInitializePotentialDrag(ui::PointerEventData& eventData) {
    // Even a movement of a few pixels turns the view.
    eventData.useDragThreshold = false;
}

void DemoOrbitPanel::OnDrag(ui::PointerEventData& eventData) {
    yaw += eventData.delta.x * degreesPerPixel;
    // A positive delta.y lowers the pitch: at 0.25 degrees per pixel, 40 pixels take 18 to 8.
    pitch = std::clamp(pitch - eventData.delta.y * degreesPerPixel, minPitch, maxPitch);
}

void DemoOrbitPanel::Update() {
    GameObject* p = pivot.Get();
    if (!p) return;
    // Unscaled: the view can be turned while the game is paused.
    const float f = rotateSpeed * Time::unscaledDeltaTime();
    p->transform()->SetLocalRotation(
        Nlerp(p->transform()->localRotation(), EulerToQuat({pitch, yaw, 0.f}), f));
}

}  // namespace demo
