/*
 * Shows the background only while a press lasts. Setup hides it, a press moves it to the finger
 * and activates it, and release hides it before the base class handles the event.
 */
#include "engine/ui/JoystickFloating.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void JoystickFloating::Setup() {
    Joystick::Setup();
    // A background on the joystick's own object stays active, because deactivating it would switch
    // off the joystick too.
    if (RectTransform* bg = Background(); bg && bg->gameObject() != gameObject())
        bg->gameObject()->SetActive(false);
}

void JoystickFloating::OnPointerDown(PointerEventData& eventData) {
    if (RectTransform* bg = Background()) {
        bg->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
        bg->gameObject()->SetActive(true);
    }
    Joystick::OnPointerDown(eventData);
}

void JoystickFloating::OnPointerUp(PointerEventData& eventData) {
    if (RectTransform* bg = Background(); bg && bg->gameObject() != gameObject())
        bg->gameObject()->SetActive(false);
    Joystick::OnPointerUp(eventData);
}

}  // namespace engine::ui
