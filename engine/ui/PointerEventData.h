#pragma once
// One pointer (a finger, or the mouse) as the event system tracks it from press to release,
// handed to every pointer event. Positions are screen pixels (origin bottom-left, +y up).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;
class Canvas;

/// The topmost raycast-target graphic under a screen point.
struct RaycastResult {
    WeakRef<GameObject> gameObject;
    WeakRef<Graphic> graphic;
    /// The root canvas it was found in.
    WeakRef<Canvas> canvas;
    /// Draw position within its canvas (higher is drawn later, on top).
    int depth = 0;
    int sortingOrder = 0;
    Vec2 screenPosition{0.f};

    bool isValid() const { return gameObject.Get() != nullptr; }
};

class PointerEventData {
public:
    /// Finger id of a touch; kMouseLeftId for the mouse when it is not standing in for a touch.
    int pointerId = 0;
    static constexpr int kMouseLeftId = -1;
    Vec2 position{0.f};
    /// Movement since the last event of this pointer.
    Vec2 delta{0.f};
    Vec2 pressPosition{0.f};
    /// Wheel steps of this frame (OnScroll), +y away from the user.
    Vec2 scrollDelta{0.f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object the pointer is over (got OnPointerEnter).
    WeakRef<GameObject> pointerEnter;
    /// The object that took the press (it gets OnPointerUp, and OnPointerClick if it is a click).
    WeakRef<GameObject> pointerPress;
    /// The object first hit by the press, before looking for a handler.
    WeakRef<GameObject> rawPointerPress;
    /// The object that is (or would be) dragged.
    WeakRef<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Dragging starts only after the pointer moved the event system's threshold.
    bool useDragThreshold = true;
    /// Presses in quick succession on the same object (2 for a double click).
    int clickCount = 0;
    /// Real time of the last click.
    double clickTime = 0;

    /// The camera of the canvas the press hit (nullptr for overlay canvases).
    Camera* pressEventCamera() const;
    /// The camera of the canvas under the pointer now.
    Camera* enterEventCamera() const;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace engine::ui
