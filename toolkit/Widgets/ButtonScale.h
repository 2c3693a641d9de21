#pragma once
// A button that shrinks while it is pressed and plays the click sound (through the audio
// manager, when the scene has one). Every frame, after all
// updates, its scale (the target graphic's when the transition is a colour tint, else its own)
// moves toward zoomInScale while pressed, 1 otherwise, by zoomSpeed of the remaining difference
// (a per-frame approach: the speed follows the frame rate).
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace OrvikExtension::GUI {

class ButtonScale : public engine::ui::Button {
public:
    bool isPressed = false;
    /// Uniform scale while pressed.
    float zoomInScale = 0.9f;
    /// Fraction of the remaining difference covered each frame, 0..1.
    float zoomSpeed = 0.5f;
    /// Every click of any scaling button, with the button object's name.
    static inline engine::Event<const std::string&> OnClickButtonCallback;
    engine::Event<> OnPointerDownCallback;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate();
};

}  // namespace OrvikExtension::GUI
