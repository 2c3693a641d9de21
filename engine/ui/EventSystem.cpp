/*
 * Turns each frame's touches, mouse and wheel into events on interface objects, and keeps the
 * selected object. Every pointer has an entry in pointers_ that carries its position, press, drag
 * and entered object from frame to frame, while pressed_ holds the ids that are down.
 * ProcessPointer moves a pointer through Press, then Move and Drag, then Release, after which its
 * entry is dropped. Hovering has an entry of its own that never joins pressed_. Handlers run in
 * the middle of these steps and may change the state, so some of it is read again after they
 * return.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiRaycaster.h"

namespace engine::ui {

namespace {

/// The pointer that follows a mouse hovering with no button held.
constexpr int kHoverPointerId = -2;
/// Seconds between two clicks on the same object that count as a double click.
constexpr double kDoubleClickSeconds = 0.3;

bool KeepsSelection(GameObject* object) {
    return ExecuteEvents::GetEventHandler<ISelectionKeeper>(object) != nullptr;
}

}  // namespace

// The camera of the canvas that was hit when the press began, whatever the pointer is over now. It
// is null for an overlay canvas or when no canvas was hit.
Camera* PointerEventData::pressEventCamera() const {
    const Canvas* c = pointerPressRaycast.canvas.Get();
    return (c && c->renderMode == RenderMode::ScreenSpaceCamera) ? c->worldCamera.Get() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    const Canvas* c = pointerCurrentRaycast.canvas.Get();
    return (c && c->renderMode == RenderMode::ScreenSpaceCamera) ? c->worldCamera.Get() : nullptr;
}

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    pointers_.clear();
    pressed_.clear();
    selected_.Reset();
    lastMousePosition_ = Vec2(-1.f);
    mouseSeen_ = false;
}

// Turning off sendPointerEvents stops touches, mouse and wheel only; the selected object is still
// updated. It is updated last, so a selection made by this frame's press gets its first update in
// the same frame.
void EventSystem::Process() {
    if (sendPointerEvents) {
        // Step 1: fingers (the mouse stands in for one unless that is turned off).
        for (const Touch& touch : Input::touches())
            ProcessPointer(touch.fingerId, touch.phase, touch.position);

        // Step 2: the mouse as its own pointer when it does not stand in for a finger.
        if (!Input::simulateTouchWithMouse()) {
            const Vec2 mouse = Input::mousePosition();
            if (Input::GetMouseButtonDown(0))
                ProcessPointer(PointerEventData::kMouseLeftId, TouchPhase::Began, mouse);
            else if (Input::GetMouseButton(0))
                ProcessPointer(PointerEventData::kMouseLeftId, TouchPhase::Moved, mouse);
            // Tested apart from the two cases above, so a button pressed and released within one
            // frame sends both the press and the release.
            if (Input::GetMouseButtonUp(0))
                ProcessPointer(PointerEventData::kMouseLeftId, TouchPhase::Ended, mouse);
        }

        // Step 3: hovering with the mouse.
        ProcessMouseHover();

        // Step 4: the wheel, to the nearest scroll handler under the mouse.
        if (const Vec2 wheel = Input::mouseScrollDelta(); wheel != Vec2(0.f))
            ProcessScroll(Input::mousePosition(), wheel);
    }

    // Step 5: the selected object reads the keyboard.
    if (GameObject* selected = selected_.Get())
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessMouseHover() {
    const Vec2 mouse = Input::mousePosition();
    // The first position read after a Reset() has nothing to be compared with and does not count
    // as movement.
    const bool moved = mouseSeen_ && mouse != lastMousePosition_;
    const bool idle = Input::touchCount() == 0 && !Input::GetMouseButton(0);
    mouseSeen_ = true;
    lastMousePosition_ = mouse;
    // A mouse at rest casts no ray, so the hovered object stays as it was until the mouse moves
    // again.
    if (!moved || !idle) return;
    bool created = false;
    PointerEventData& data = PointerFor(kHoverPointerId, mouse, created);
    data.delta = created ? Vec2(0.f) : mouse - data.position;
    data.position = mouse;
    data.pointerCurrentRaycast = UiRaycaster::Raycast(mouse);
    EnterAndExit(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessScroll(Vec2 position, Vec2 steps) {
    // The wheel uses a throwaway event: it leaves no entry in pointers_ and changes neither hover
    // nor press.
    PointerEventData data;
    data.pointerId = PointerEventData::kMouseLeftId;
    data.position = position;
    data.scrollDelta = steps;
    data.pointerCurrentRaycast = UiRaycaster::Raycast(position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

// Finds or makes the entry of a pointer. A new entry starts at `position`, so a movement worked
// out from it right away is zero.
PointerEventData& EventSystem::PointerFor(int pointerId, Vec2 position, bool& created) {
    auto it = pointers_.find(pointerId);
    created = it == pointers_.end();
    if (created) {
        it = pointers_.emplace(pointerId, PointerEventData{}).first;
        it->second.pointerId = pointerId;
        it->second.position = position;
    }
    return it->second;
}

void EventSystem::ProcessPointer(int pointerId, TouchPhase phase, Vec2 position) {
    bool created = false;
    switch (phase) {
        case TouchPhase::Began: {
            // A press while the same pointer is still down ends the old one first.
            if (pressed_.count(pointerId)) ProcessPointer(pointerId, TouchPhase::Canceled, position);
            PointerEventData& data = PointerFor(pointerId, position, created);
            data.position = position;
            data.delta = Vec2(0.f);
            Press(data);
            pressed_.insert(pointerId);
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // A pointer first seen while already moving, for instance after Reset() during a
            // touch, is treated as a press here and starts moving with the next frame.
            if (!pressed_.count(pointerId)) {
                ProcessPointer(pointerId, TouchPhase::Began, position);
                return;
            }
            PointerEventData& data = PointerFor(pointerId, position, created);
            data.delta = position - data.position;
            data.position = position;
            data.pointerCurrentRaycast = UiRaycaster::Raycast(position);
            Move(data, data.pointerCurrentRaycast.gameObject.Get());
            if (data.delta != Vec2(0.f)) Drag(data);
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            // A release whose press is not known, such as one forgotten by Reset(), sends nothing.
            if (!pressed_.count(pointerId)) return;
            PointerEventData& data = PointerFor(pointerId, position, created);
            data.delta = position - data.position;
            data.position = position;
            data.pointerCurrentRaycast = UiRaycaster::Raycast(position);
            // The last movement is delivered before the release, so it can still begin a drag, and
            // by that cost the pressed object its click.
            if (data.delta != Vec2(0.f)) Drag(data);
            Release(data, phase == TouchPhase::Canceled);
            pressed_.erase(pointerId);
            // Erased only after Release, which works on a reference into this map.
            pointers_.erase(pointerId);
            return;
        }
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.Reset();
    data.pressPosition = data.position;
    data.pointerCurrentRaycast = UiRaycaster::Raycast(data.position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    EnterAndExit(data, hit);

    // A press on something that cannot take the selection clears it.
    if (!KeepsSelection(hit) && ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get())
        SetSelectedGameObject(nullptr);

    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses still becomes the pressed object, since
    // Release clicks only what is stored in pointerPress.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    const double now = Time::unscaledTime();
    if (press && press == data.pointerPress.Get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress.Reset(press);
    data.rawPointerPress.Reset(hit);
    // The drag target is looked up separately from the press, so a button inside a draggable list
    // can take the press while the list stands ready to be dragged.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag.Reset(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data, GameObject* over) {
    EnterAndExit(data, over);
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        // Measured from where the press began, not from the last frame, so slow movements add up.
        // With a threshold of 10, being 3 right and 4 up of the press is a distance of 5 and does
        // not start a drag yet.
        const float moved = glm::length(data.position - data.pressPosition);
        if (data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Dragging something else than what took the press ends that press without a click.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again because the begin-drag or pointer-up handlers may have changed it.
    if (GameObject* target = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = data.pointerPress.Get();
    if (press)
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    // A click needs the nearest click handler under the release point to be the pressed object, so
    // sliding off a button before letting go cancels it. Releasing over a child of the button
    // still counts, as the search goes up through the parents.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (!canceled && press && press == clickHandler && data.eligibleForClick && data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });

    // Comes after the up and click events, and only if OnBeginDrag was sent; a press that stayed
    // within the threshold gets no end of drag.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    // The finger is gone: it is over nothing now.
    EnterAndExit(data, nullptr);
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below the shared ancestor. Going from C to D, both children of B, exits C and enters D while B
// hears nothing. A null `newEnter` exits the whole old chain.
void EventSystem::EnterAndExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // The deepest object both chains share stays entered.
    Transform* common = nullptr;
    for (Transform* a = old ? old->transform() : nullptr; a && !common; a = a->parent())
        for (Transform* b = newEnter ? newEnter->transform() : nullptr; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Changed between the two loops, so exit handlers still see the old object here and enter
    // handlers the new one.
    data.pointerEnter.Reset(newEnter);
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before any handler runs, so a handler that selects something else is compared with
    // the new selection, and the check below notices that it did.
    selected_.Reset(object);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // The deselect handler may have moved the selection again.
    if (object && selected_.Get() == object)
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Uses what was entered when each pointer was last processed and casts no new ray. The hovering
// mouse counts too, not only pressed pointers.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, data] : pointers_)
        if ((pointerId == kAnyPointer || id == pointerId) && data.pointerEnter.Get()) return true;
    return false;
}

// The result points into pointers_, so it must not be kept past the pointer's release or a
// Reset().
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Hovering is not counted, as only a press adds an id to pressed_.
int EventSystem::pressedPointerCount() const {
    return static_cast<int>(pressed_.size());
}

}  // namespace engine::ui
