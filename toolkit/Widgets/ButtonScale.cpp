/*
 * Pointer events set or clear the pressed flag and raise callbacks, while LateUpdate reads the
 * flag each frame and eases the scale toward its target. Each overridden handler runs the base
 * button's version first.
 */
#include "toolkit/Widgets/ButtonScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "toolkit/Audio/AudioManager.h"

namespace OrvikExtension::GUI {

void ButtonScale::OnPointerDown(engine::ui::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    // A button that is not interactable neither raises the callback nor shrinks, though the base
    // has already handled the event.
    if (!IsInteractable()) return;
    OnPointerDownCallback.Invoke();
    isPressed = true;
}

void ButtonScale::OnPointerUp(engine::ui::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    isPressed = false;
}

void ButtonScale::OnPointerClick(engine::ui::PointerEventData& eventData) {
    Button::OnPointerClick(eventData);
    OnClickButtonCallback.Invoke(gameObject()->name());
    if (Audio::AudioManager* audio = Audio::AudioManager::Ins()) audio->PlayButtonClickSFX();
}

void ButtonScale::OnDisable() {
    Button::OnDisable();
    // Without this, a button disabled while held could still aim for the pressed scale when it is
    // enabled again.
    isPressed = false;
}

void ButtonScale::LateUpdate() {
    engine::Transform* scaled = transform();
    if (transition == engine::ui::Transition::ColorTint)
        if (engine::ui::Graphic* g = targetGraphic.Get()) scaled = g->transform();
    const float target = isPressed ? zoomInScale : 1.f;
    const engine::Vec3 current = scaled->localScale();
    // With the default 0.9 and 0.5, a press takes the scale from 1 to 0.95, then 0.925. The clamp
    // keeps a speed above 1 from overshooting the target.
    const engine::Vec3 next = current + (engine::Vec3(target) - current) * std::clamp(zoomSpeed, 0.f, 1.f);
    if (next != current) scaled->SetLocalScale(next);
}

}  // namespace OrvikExtension::GUI
