#include "game/screens/ClickTutorial.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/Animations/YoYoAnimation.h"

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
        PlaceHand(*hole, overlay);
    }
    // Step 5: where everything went.
    if (overlay) engine::Log::Info("Root: {}", Point(engine::Vec3(overlay->offsetMin(), 0.f)));
    if (button && target && hole)
        engine::Log::Info("Tutorial for {}: Button Position: {} Mask Position: {}",
                          button->gameObject()->name(), Point(target->transform()->position()),
                          Point(hole->transform()->position()));
}

void ClickTutorial::PlaceHand(engine::ui::RectTransform& hole, engine::ui::RectTransform* overlay) {
    engine::ui::RectTransform* h = hand.Get();
    if (!h) return;
    auto* bob = h->GetComponent<OrvikExtension::Animation::YoYoAnimation>();
    // The bob moves the hand's transform, which its rectangle adopts at the next layout: stopped
    // and laid out first, the bob's offset cannot carry the new place off.
    if (bob) bob->Stop();
    h->EnsureLayout();
    const bool above = overlay && hole.GetWorldRect().center().y < overlay->GetWorldRect().center().y;
    // The authored distance, read before any bob moved the hand (a pooled overlay comes back
    // with the hand wherever its bob left it).
    if (!handDistance_) handDistance_ = std::abs(h->anchoredPosition().y);
    const float distance = *handDistance_;
    const engine::Vec2 anchor{0.5f, above ? 1.f : 0.f};
    h->SetAnchors(anchor, anchor);
    h->SetAnchoredPosition({0.f, above ? distance : -distance});
    // The arrow points along its x axis: turned up from below, down from above.
    h->transform()->SetLocalEulerAngles({0.f, 0.f, above ? -90.f : 90.f});
    h->EnsureLayout();
    if (bob) {
        // The bob reaches towards the hole from either side.
        bob->pivot = above ? OrvikExtension::Animation::AnimPivot::Negative
                           : OrvikExtension::Animation::AnimPivot::Positive;
        bob->ResetRestPosition();
        bob->Play();
    }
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
