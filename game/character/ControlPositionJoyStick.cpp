/*
 * Drives one joystick from pointer events on a larger area and broadcasts a movement vector every
 * frame. Awake passes the assigned joystick to SetMainJoyStick, which caches the canvas and camera
 * and connects the overridable callbacks; from then on the pointer handlers place, press, drag and
 * release that joystick. Update reads the result independently of those handlers, so listeners get
 * a vector even when no finger is down. The joystick is held by weak reference, so each handler
 * fetches and tests it again before use.
 */
#include "game/character/ControlPositionJoyStick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
// Keyboard vectors of squared length below this mean no key is held.
constexpr float kKeysHeldSq = 0.1f;
}  // namespace

void ControlPositionJoyStick::Awake() {
    joyStickParent.Reset(GetComponent<engine::ui::RectTransform>());
    SetMainJoyStick(_mJoyStick.Get());
}

void ControlPositionJoyStick::SetMainJoyStick(engine::ui::Joystick* joystick) {
    // Connections to the old joystick end here.
    joystickHooks.Clear();
    _mJoyStick.Reset(joystick);
    _mCamera.Reset(engine::Camera::main());
    eventSystem = &engine::ui::EventSystem::Get();
    _mCanvas.Reset(GetComponentInParent<engine::ui::Canvas>(true));
    _mCanvasRect.Reset(_mCanvas ? _mCanvas->GetComponent<engine::ui::RectTransform>() : nullptr);
    // With null the old joystick's hooks are already gone, and ReadMoveInput then depends on the
    // keys alone.
    if (!joystick) {
        joyStickRect.Reset();
        return;
    }
    joyStickRect.Reset(joystick->GetComponent<engine::ui::RectTransform>());
    joystickHooks +=
        joystick->onPointerUp.Subscribe([this](engine::ui::PointerEventData&) { OnPointerUpCallback(); });
    joystickHooks +=
        joystick->onPointerDown.Subscribe([this](engine::ui::PointerEventData&) { OnPointerDownCallback(); });
    joystickHooks += joystick->onDrag.Subscribe([this](engine::ui::PointerEventData&) { OnDragCallback(); });
    // Init runs once the references and hooks are in place, so an override can use them, and
    // before the joystick's own set-up.
    Init();
    joystick->Setup();
    ShowJoystick(!disableWhenNotUse);
}

engine::Vec2 ControlPositionJoyStick::GetAnchorPos(engine::ui::RectTransform* UIElementParent,
                                                   engine::Vec2 screenPos) const {
    engine::Vec2 local(0.f);
    if (!UIElementParent) return local;
    const engine::ui::Canvas* canvas = _mCanvas.Get();
    // A missing canvas is treated like an overlay one; only the other render modes need the camera
    // to convert the point.
    const bool overlay = !canvas || canvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay;
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        UIElementParent, screenPos, overlay ? nullptr : _mCamera.Get(), local);
    return local;
}

engine::Vec2 ControlPositionJoyStick::ReadMoveInput() const {
    // Raw keys: the character stops the frame a key is released (smoothed axes would keep it
    // running for a moment).
    engine::Vec2 keys(engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"));
    // The length test keeps normalize from dividing by zero. Keys (1, 1) become about (0.71,
    // 0.71), whose squared length 1 passes the threshold below; (0, 0) stays zero and falls
    // through to the joystick.
    keys = glm::length(keys) > 1e-5f ? glm::normalize(keys) : engine::Vec2(0.f);
    if (glm::dot(keys, keys) >= kKeysHeldSq) return keys;
    engine::ui::Joystick* joystick = _mJoyStick.Get();
    return joystick ? joystick->Direction() : engine::Vec2(0.f);
}

void ControlPositionJoyStick::Update() {
    OnChangeMoveInput.Invoke(ReadMoveInput());
}

void ControlPositionJoyStick::ShowJoystick(bool show) {
    // A joystick on this same object is left alone, because switching it off would switch off this
    // component's own object too.
    if (engine::ui::Joystick* joystick = _mJoyStick.Get())
        if (joystick->gameObject() != gameObject() && joystick->gameObject()->activeSelf() != show)
            joystick->gameObject()->SetActive(show);
}

void ControlPositionJoyStick::OnPointerDown(engine::ui::PointerEventData& eventData) {
    OnStartTouch.Invoke();
    engine::ui::Joystick* joystick = _mJoyStick.Get();
    if (!joystick) return;
    // The joystick is moved before the press is forwarded, so it handles the press at its new
    // place.
    if (engine::ui::RectTransform* rect = joyStickRect.Get())
        rect->SetAnchoredPosition(
            GetAnchorPos(joyStickParent.Get(), eventData.pointerPressRaycast.screenPosition));
    joystick->OnPointerDown(eventData);
    ShowJoystick(true);
}

void ControlPositionJoyStick::OnDrag(engine::ui::PointerEventData& eventData) {
    if (engine::ui::Joystick* joystick = _mJoyStick.Get()) joystick->OnDrag(eventData);
}

void ControlPositionJoyStick::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (engine::ui::Joystick* joystick = _mJoyStick.Get()) joystick->OnPointerUp(eventData);
    ShowJoystick(!disableWhenNotUse);
}

// The callers have no pointer event to pass on, so a default one takes its place. Going through
// OnPointerUp also applies the disableWhenNotUse rule.
void ControlPositionJoyStick::ReleaseJoystick() {
    engine::ui::PointerEventData release;
    OnPointerUp(release);
}

void ControlPositionJoyStick::OnDisable() {
    ReleaseJoystick();
}

void ControlPositionJoyStick::OnApplicationFocus(bool) {
    ReleaseJoystick();
}

void ControlPositionJoyStick::OnApplicationPause(bool) {
    ReleaseJoystick();
}
