#pragma once
// The joystick area of the play screen: it puts the joystick where the thumb lands, forwards
// the finger to it, and every frame raises OnChangeMoveInput with the movement vector (x right,
// y forward, length up to 1), also when it is zero. Keyboard axes win over the joystick: any
// held direction key gives a vector of length 1 (diagonals normalised). The keys are read raw
// (-1, 0, 1) so the character stops the frame a key is released; the joystick has its own dead
// zone.
//
// Losing or regaining focus, pausing or resuming, and disabling release the joystick, so the
// character stops.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class EventSystem;
class Joystick;
class PointerEventData;
class RectTransform;
}  // namespace ui
}  // namespace engine

class ControlPositionJoyStick : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IPointerUpHandler {
public:
    /// The joystick it drives; replaceable through SetMainJoyStick.
    engine::WeakRef<engine::ui::Joystick> _mJoyStick;
    /// Hide the joystick while no finger is on it.
    bool disableWhenNotUse = false;

    /// Every frame: the movement vector.
    static inline engine::Event<engine::Vec2> OnChangeMoveInput;
    /// Each press on the area.
    static inline engine::Event<> OnStartTouch;

    engine::ui::RectTransform* JoyStickParent() const { return joyStickParent.Get(); }
    engine::ui::RectTransform* JoyStickRect() const { return joyStickRect.Get(); }

    /// Switches the driven joystick: hooks moved to it, its set-up run, shown unless
    /// disableWhenNotUse.
    void SetMainJoyStick(engine::ui::Joystick* joystick);
    /// A screen point as a local point of the rectangle (no camera for overlay canvases).
    engine::Vec2 GetAnchorPos(engine::ui::RectTransform* UIElementParent, engine::Vec2 screenPos) const;
    /// The movement vector of this frame (keys over joystick).
    engine::Vec2 ReadMoveInput() const;

    // Overridable hooks; empty here.
    virtual void Init() {}
    virtual void OnPointerUpCallback() {}
    virtual void OnPointerDownCallback() {}
    virtual void OnDragCallback() {}

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void Awake() override;
    void Update();
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowJoystick(bool show);
    void ReleaseJoystick();

    engine::WeakRef<engine::ui::RectTransform> joyStickParent;
    engine::WeakRef<engine::ui::RectTransform> joyStickRect;
    engine::ui::EventSystem* eventSystem = nullptr;
    engine::WeakRef<engine::ui::Canvas> _mCanvas;
    engine::WeakRef<engine::ui::RectTransform> _mCanvasRect;
    engine::WeakRef<engine::Camera> _mCamera;
    engine::ConnectionSet joystickHooks;
};
