#pragma once
// An on-screen button that fills the input manager's record of its id ("Up", "Down", "Jump"):
// held every frame, pressed and released in the frame they happen.
#include <string>

#include "toolkit/Widgets/ButtonScale.h"

class InputButtonC2 : public OrvikExtension::GUI::ButtonScale {
public:
    /// Button id.
    std::string ID = "Jump";

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void Update();
};
