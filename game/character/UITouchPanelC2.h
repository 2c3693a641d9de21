#pragma once
// The camera drag panel: while a finger that pressed it stays down, every frame in which it
// moved raises OnChangeInput with the movement in screen pixels. The first movement after a
// press only re-bases (it is not reported), and a delta always starts from the finger's own
// position: while the finger is not among the touches nothing is reported, and the next
// position seen re-bases again (a lifted finger never reads as (0, 0)).
// Release, focus and pause changes end the drag; disabling ends it 0.1 s (real time) later.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

class UITouchPanelC2 : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
public:
    /// Drag delta in screen pixels.
    static inline engine::Event<engine::Vec2> OnChangeInput;

    bool IsTouched() const { return isTouched; }
    int TouchedFingerID() const { return touchedFingerID; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void Update();
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    /// The finger's current position; false when it is no longer down.
    bool FindFinger(engine::Vec2& outPosition) const;

    bool isTouched = false;
    engine::Vec3 lastTouchPosition{0.f};
    bool resetTouch = false;
    int touchedFingerID = 0;
};
