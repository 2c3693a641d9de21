/*
 * Polls the keyboard each frame and sets a canvas group's alpha.
 */
#include "toolkit/Widgets/ToggleAlphaGroup.h"

#include "engine/input/Input.h"

void ToggleAlphaGroup::Awake() {
    // A group assigned beforehand is kept; otherwise the object's own is used.
    if (!canvasGroup) canvasGroup.Reset(GetComponent<engine::ui::CanvasGroup>());
}

void ToggleAlphaGroup::Update() {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group || !engine::Input::GetKey(engine::KeyCode::U)) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) group->alpha = 0.f;
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) group->alpha = 1.f;
}
