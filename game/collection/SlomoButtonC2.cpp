/*
 * Toggles slow motion on a click and mirrors its state as a picture. The click changes only the
 * manager; the picture follows through the UpdateSlomotion event.
 */
#include "game/collection/SlomoButtonC2.h"

#include "engine/ui/Button.h"
#include "game/stage/GameplayManagerW.h"

void SlomoButtonC2::Start() {
    listeners() += GameplayManagerW::UpdateSlomotion.Subscribe([this](bool value) { Active(value); });
    if (auto* button = GetComponent<engine::ui::Button>())
        listeners() += button->onClick.Subscribe([] {
            if (GameplayManagerW* gameplay = GameplayManagerW::Ins())
                gameplay->SetIsSlowmotion(!gameplay->IsSlowmotion());
        });
    // Slow motion may already be on, so the picture is set once without waiting for an event.
    const GameplayManagerW* gameplay = GameplayManagerW::Ins();
    Active(gameplay && gameplay->IsSlowmotion());
}

void SlomoButtonC2::Active(bool value) {
    if (engine::ui::Image* image = graphicImage.Get()) {
        const std::shared_ptr<engine::ui::Sprite>& sprite = value ? activeSprite : disableSprite;
        // A missing sprite leaves the current picture in place.
        if (sprite) image->sprite = sprite;
    }
}
