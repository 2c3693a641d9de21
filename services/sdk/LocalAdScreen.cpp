/*
 * Plays one full-screen ad at a time and reports what happens to it through the handlers given to
 * Present. Present resets the state and opens the screen, Update advances the clock, grants the
 * reward and redraws, and CloseAd ends the ad once MayClose allows it. The banner screen has no
 * clock and only passes on taps.
 */
#include "services/sdk/LocalAdScreen.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace API::Sdk {

namespace {
struct Look {
    const char* title;
    engine::Color art;
};
Look LookOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return {"Super Jump Racer", {0.95f, 0.45f, 0.2f, 1}};
        case AdFormat::Rewarded:
            return {"Tower Builder 3D", {0.3f, 0.7f, 0.35f, 1}};
        case AdFormat::AppOpen:
            return {"Welcome back! Try Puzzle Pets", {0.55f, 0.35f, 0.85f, 1}};
        case AdFormat::Banner:
            break;
    }
    return {"Ad", {0.5f, 0.5f, 0.5f, 1}};
}
}  // namespace

void LocalAdScreen::SetUp() {
    BaseGUI::SetUp();
    if (engine::ui::Button* close = closeButton.Get())
        listeners() += close->onClick.Subscribe([this] { CloseAd(); });
    if (engine::ui::Button* more = learnMoreButton.Get())
        listeners() += more->onClick.Subscribe([this] { ClickLearnMore(); });
}

void LocalAdScreen::Present(AdFormat format, const std::string& placement, float closeDelay,
                            float watchSeconds, Handlers handlers) {
    format_ = format;
    closeDelay_ = closeDelay;
    watchSeconds_ = watchSeconds;
    // The same screen serves one ad after another, so the clock and reward flag must start afresh.
    elapsed_ = 0;
    rewarded_ = false;
    handlers_ = std::move(handlers);
    presenting_ = true;
    const Look look = LookOf(format);
    if (engine::ui::Text* t = title.Get()) t->text = look.title;
    if (engine::ui::Image* a = art.Get()) a->color = look.art;
    (void)placement;
    Refresh();
    Open();
}

bool LocalAdScreen::MayClose() const {
    // The small tolerance absorbs rounding from summing frame times: a 5 s delay counts as over at
    // about 4.9999 s. With no ad presenting the answer is false, which makes CloseAd do nothing.
    return presenting_ && elapsed_ + 1e-4f >= closeDelay_;
}

void LocalAdScreen::Update() {
    if (!presenting_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (format_ == AdFormat::Rewarded && !rewarded_ && elapsed_ + 1e-4f >= watchSeconds_) {
        // Set before the handler runs, so the reward is granted once per ad.
        rewarded_ = true;
        if (handlers_.rewarded) handlers_.rewarded();
    }
    Refresh();
    // A rewarded ad has no close delay, so without this check autoClose would shut it before the
    // reward.
    const bool watched = format_ != AdFormat::Rewarded || rewarded_;
    if (autoClose && MayClose() && watched) CloseAd();
}

void LocalAdScreen::Refresh() {
    const bool mayClose = MayClose();
    if (engine::ui::Button* close = closeButton.Get()) close->gameObject()->SetActive(mayClose);
    std::string line;
    float fraction = 1.f;
    if (format_ == AdFormat::Rewarded) {
        const float left = std::max(0.f, watchSeconds_ - elapsed_);
        // Rounded up: with 10 s to watch and 3.2 s elapsed, 6.8 s are left, the text says 7 and
        // the bar stands at 0.32.
        line = rewarded_ ? "Reward granted!"
                         : engine::Format("Reward in {} s", static_cast<int>(std::ceil(left)));
        fraction = watchSeconds_ > 0 ? std::min(1.f, elapsed_ / watchSeconds_) : 1.f;
    } else if (!mayClose) {
        line = engine::Format("Close in {} s", static_cast<int>(std::ceil(closeDelay_ - elapsed_)));
        fraction = closeDelay_ > 0 ? std::min(1.f, elapsed_ / closeDelay_) : 1.f;
    } else {
        line = "Advertisement";
    }
    if (engine::ui::Text* s = status.Get()) s->text = line;
    if (engine::ui::Image* p = progress.Get()) p->fillAmount = fraction;
}

void LocalAdScreen::CloseAd() {
    if (!MayClose()) return;
    presenting_ = false;
    // Moved out before the callback, because `closed` may present the next ad, which stores its
    // own handlers here.
    Handlers handlers = std::move(handlers_);
    handlers_ = {};
    Close();
    if (handlers.closed) handlers.closed();
}

void LocalAdScreen::ClickLearnMore() {
    // A click leaves the ad open and its clock running.
    if (presenting_ && handlers_.clicked) handlers_.clicked();
}

void LocalBannerScreen::SetUp() {
    BaseGUI::SetUp();
    if (engine::ui::Button* more = learnMoreButton.Get())
        listeners() += more->onClick.Subscribe([this] {
            // Looked up at tap time, so a handler assigned after SetUp is the one that runs.
            if (clicked) clicked();
        });
}

void LocalBannerScreen::SetBackground(engine::Color color) {
    // An alpha of 0 counts as no colour chosen and gives a nearly opaque white.
    if (engine::ui::Image* b = background.Get())
        b->color = color.a > 0 ? color : engine::Color(1, 1, 1, 0.92f);
}

}  // namespace API::Sdk
