#pragma once
// Turns touches and the mouse (engine::Input) into pointer events on interface elements, once
// per frame at the frame loop's UIEvents stage (after Input, before component updates).
//
// For each pointer (a finger by its id; the mouse as kMouseLeftId when it is not standing in
// for a finger):
//   press    raycast; OnPointerEnter; OnPointerDown to the nearest down handler at or above the
//            hit (the press target is that object, or else the nearest click handler);
//            the nearest drag handler becomes the drag target (OnInitializePotentialDrag).
//   move     enter/exit as the pointer crosses elements; once it has moved pixelDragThreshold
//            pixels from the press (at once when the target turned the threshold off),
//            OnBeginDrag, then OnDrag on every move. A drag of another object than the press
//            target sends the press target OnPointerUp and cancels its click.
//   wheel    OnScroll to the nearest scroll handler under the mouse.
//   release  OnPointerUp to the press target; OnPointerClick when the release is over the same
//            click handler and the press was not cancelled; OnEndDrag if dragging; exit.
// Every pointer keeps its own targets, so two fingers (a joystick and a camera drag) work at
// once. A press on an object that cannot be selected clears the selection; the selected object
// gets OnUpdateSelected every frame.
#include <map>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class EventSystem {
public:
    static EventSystem& Get();

    /// Pixels a pointer must move from its press before a drag begins (default 10).
    int pixelDragThreshold = 10;
    /// When off, no pointer events are sent.
    bool sendPointerEvents = true;

    /// One frame of pointer events from engine::Input (what the UIEvents stage runs).
    void Process();
    /// One pointer's event for this frame (tests and tools may feed pointers directly).
    void ProcessPointer(int pointerId, TouchPhase phase, Vec2 position);
    /// A turn of the mouse wheel over `position` (steps, +y away from the user): OnScroll to the
    /// nearest scroll handler at or above the element under it.
    void ProcessScroll(Vec2 position, Vec2 steps);

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Moves the selection, sending OnDeselect to the old and OnSelect to the new object.
    void SetSelectedGameObject(GameObject* object);
    /// Whether the pointer (any pointer for kAnyPointer) is over an interface element.
    bool IsPointerOverGameObject(int pointerId = kAnyPointer) const;
    static constexpr int kAnyPointer = -1000;
    /// The pointer's state while it is down or hovering (nullptr otherwise).
    const PointerEventData* GetPointer(int pointerId) const;
    /// Pointers currently down.
    int pressedPointerCount() const;

    /// Forgets every pointer and the selection (tests, new runs), without sending events.
    void Reset();

private:
    EventSystem() = default;
    PointerEventData& PointerFor(int pointerId, Vec2 position, bool& created);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data, GameObject* over);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);
    void EnterAndExit(PointerEventData& data, GameObject* newEnter);
    void ProcessMouseHover();

    std::map<int, PointerEventData> pointers_;
    std::set<int> pressed_;
    WeakRef<GameObject> selected_;
    Vec2 lastMousePosition_{-1.f};
    bool mouseSeen_ = false;
};

}  // namespace engine::ui
