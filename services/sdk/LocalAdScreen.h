#pragma once
// The local ad network's full-screen ad: an interstitial that can be closed after a few seconds,
// a rewarded ad that grants its reward only when watched to its end, and an app-open ad that can
// be closed at once. Its "learn more" button counts as a click. Drawn above every game screen
// (content/GUI/LocalAdScreen.json). Driven by LocalAdNetwork; real seconds throughout, so it
// runs while play is paused.
#include <functional>
#include <string>

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/sdk/IMediationSdk.h"
#include "toolkit/GUI/BaseGUI.h"

namespace API::Sdk {

class LocalAdScreen : public OrvikExtension::GUI::BaseGUI {
public:
    engine::WeakRef<engine::ui::Text> title;
    engine::WeakRef<engine::ui::Text> status;
    engine::WeakRef<engine::ui::Image> art;
    engine::WeakRef<engine::ui::Image> progress;
    engine::WeakRef<engine::ui::Button> closeButton;
    engine::WeakRef<engine::ui::Button> learnMoreButton;
    /// Close by itself once it may be closed (headless runs: nobody is there to tap).
    bool autoClose = false;

    struct Handlers {
        std::function<void()> clicked;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };
    /// Shows an ad of `format`: closable after `closeDelay` seconds; a rewarded ad grants after
    /// `watchSeconds`.
    void Present(AdFormat format, const std::string& placement, float closeDelay, float watchSeconds,
                 Handlers handlers);
    bool IsPresenting() const { return presenting_; }
    bool MayClose() const;
    /// The close button's action (also for tests and the autopilot).
    void CloseAd();
    void ClickLearnMore();

    void SetUp() override;
    void Update();

private:
    void Refresh();

    AdFormat format_ = AdFormat::Interstitial;
    float closeDelay_ = 0, watchSeconds_ = 0, elapsed_ = 0;
    bool presenting_ = false, rewarded_ = false;
    Handlers handlers_;
};

class LocalBannerScreen : public OrvikExtension::GUI::BaseGUI {
public:
    engine::WeakRef<engine::ui::Image> background;
    engine::WeakRef<engine::ui::Button> learnMoreButton;
    std::function<void()> clicked;

    void SetUp() override;
    void SetBackground(engine::Color color);
};

}  // namespace API::Sdk
