#include "game/character/InputButtonC2.h"

#include "game/character/InputManagerW.h"

void InputButtonC2::OnPointerDown(engine::ui::PointerEventData& eventData) {
    ButtonScale::OnPointerDown(eventData);
    // Also when the button is not interactable: the record tells what the finger did.
    if (InputManagerW* input = InputManagerW::Ins()) input->GetInputData(ID).IsPressDown = true;
}

void InputButtonC2::OnPointerUp(engine::ui::PointerEventData& eventData) {
    ButtonScale::OnPointerUp(eventData);
    if (InputManagerW* input = InputManagerW::Ins()) input->GetInputData(ID).IsPressUp = true;
}

void InputButtonC2::Update() {
    ButtonScale::Update();
    if (InputManagerW* input = InputManagerW::Ins()) input->GetInputData(ID).IsPressing = isPressed;
}
