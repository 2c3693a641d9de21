/*
 * Raises onClick for pointer clicks and direct calls alike.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    // Checked here so direct calls obey it too.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
