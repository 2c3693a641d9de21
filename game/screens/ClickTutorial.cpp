#include "game/screens/ClickTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
std::string Point(engine::Vec3 p) {
    return engine::Format("({}, {})", p.x, p.y);
}
}  // namespace

void ClickTutorial::Show(engine::ui::Button* button, std::function<void()> finish) {
    // Step 1: the overlay covers its whole parent.
    engine::ui::RectTransform* overlay = root.Get();
    if (overlay) {
        overlay->Stretch();
        overlay->transform()->SetLocalScale(engine::Vec3(1.f));
    }
    // Step 2: remember the button and listen to it.
    currentButton.Reset(button);
    onFinish = std::move(finish);
    buttonClick_.Disconnect();
    if (button) buttonClick_ = button->onClick.Subscribe([this] { FinishTutorial(); });
    // Step 3: the hand.
    if (engine::Animator* hand = handAnim.Get()) hand->SetTrigger("Play");
    // Step 4: the hole takes the button's size and place.
    auto* target = button ? button->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::RectTransform* hole = mask.Get();
    if (target && hole) {
        // Both laid out first: the overlay has just been stretched, and world positions are
        // only current after layout.
        if (overlay) overlay->EnsureLayout();
        target->EnsureLayout();
        hole->EnsureLayout();
        hole->SetPivot(target->pivot());
        hole->SetSizeDelta(target->rect().size());
        hole->transform()->SetPosition(target->transform()->position());
    }
    // Step 5: where everything went.
    if (overlay) engine::Log::Info("Root: {}", Point(engine::Vec3(overlay->offsetMin(), 0.f)));
    if (button && target && hole)
        engine::Log::Info("Tutorial for {}: Button Position: {} Mask Position: {}",
                          button->gameObject()->name(), Point(target->transform()->position()),
                          Point(hole->transform()->position()));
}

void ClickTutorial::FinishTutorial() {
    // The handler goes first, so the button's own handlers are the only ones left on it.
    buttonClick_.Disconnect();
    currentButton.Reset(nullptr);
    std::function<void()> finish = std::move(onFinish);
    onFinish = nullptr;
    if (finish) finish();
    Recyle();
}
