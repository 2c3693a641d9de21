/*
 * Keeps one boolean and repaints the configured images and titles from it. Start ties the click to
 * OnClick, and both OnClick and SetUp finish in Refresh.
 */
#include "toolkit/Widgets/ToggleButton.h"

#include "engine/core/GameObject.h"

namespace OrvikExtension::GUI {

void ToggleButton::Start() {
    button.Reset(GetComponent<engine::ui::Button>());
    if (engine::ui::Button* b = button.Get()) listeners() += b->onClick.Subscribe([this] { OnClick(); });
}

void ToggleButton::SetUp(bool isAtive) {
    isActive = isAtive;
    Refresh();
}

// Listeners receive the state after the flip. Refresh runs last, so the looks match even if a
// listener calls SetUp.
void ToggleButton::OnClick() {
    isActive = !isActive;
    OnToggle.Invoke(isActive);
    OnToggleCallback.Invoke(gameObject()->name(), isActive);
    Refresh();
}

void ToggleButton::Refresh() {
    for (const ToggleConfigs& c : configs) {
        if (engine::ui::Image* image = c.MainImage.Get()) {
            image->sprite = isActive ? c.ActiveSprite : c.DisableSprite;
            if (c.SetNativeSize) image->SetNativeSize();
        }
        if (c.HasTitle)
            if (engine::ui::Text* t = c.TitleText.Get()) t->text = isActive ? c.ActiveTitle : c.DisableTitle;
    }
}

}  // namespace OrvikExtension::GUI
