#pragma once
// Playground camera control: dragging on this interface element (a transparent panel over the
// screen) turns a pivot object, which a virtual camera follows, around the character. The pivot
// eases toward the wanted pitch and yaw every frame.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/EventInterfaces.h"

namespace demo {

class DemoOrbitPanel : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IInitializePotentialDragHandler {
public:
    /// The object turned (a child of the character, followed by the camera).
    engine::WeakRef<engine::GameObject> pivot;
    /// Degrees of turn per pixel dragged.
    float degreesPerPixel = 0.25f;
    /// Pitch limits, degrees (positive looks down on the character).
    float minPitch = -20.f;
    float maxPitch = 70.f;
    /// Rate the pivot eases toward the wanted angles, per second.
    float rotateSpeed = 12.f;
    /// Wanted pitch and yaw, degrees.
    float pitch = 18.f;
    float yaw = 0.f;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void Update();
};

}  // namespace demo
