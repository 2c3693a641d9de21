#pragma once
// What a component implements to receive pointer and selection events. The event system sends
// each event to the nearest object, from the one under the pointer up through its parents, that
// has an enabled component implementing the event's interface (every such component on that
// object receives it).
namespace engine::ui {

class PointerEventData;

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

/// The pointer came over the element (or, for a touch, landed on it).
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
/// The pointer left the element (or the touch ended).
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
/// Sent to the object that received the press, wherever the pointer is released.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Press and release on the same object, with no drag of another object in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// Right after the press, to the object that would be dragged (it may turn off the drag
/// threshold so dragging starts with the first movement).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// The mouse wheel turned over the element (PointerEventData::scrollDelta, wheel steps, +y away
/// from the user).
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
/// Selection (keyboard focus) moved to / away from this object.
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};
/// Every frame while this object is selected (text entry reads the keyboard here).
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected() = 0;
};
/// Presses inside an object with this (an on-screen keypad) keep the current selection.
class ISelectionKeeper : public virtual IEventSystemHandler {};

}  // namespace engine::ui
