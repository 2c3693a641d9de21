#pragma once
// Lets touches through a hole in a tutorial's overlay: on the overlay (or above it), a touch
// inside `m_RectTransform` is refused by the overlay, so it reaches the control below; outside,
// the overlay takes it. Inactive or disabled, it refuses nothing.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"

class TutorialHoleController : public engine::Component, public engine::ui::ICanvasRaycastFilter {
public:
    /// The hole; empty: this object's own rectangle, looked up once.
    engine::WeakRef<engine::ui::RectTransform> m_RectTransform;

    bool IsRaycastLocationValid(engine::Vec2 screenPoint) override;
};
