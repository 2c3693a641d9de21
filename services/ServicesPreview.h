#pragma once
// An authoring aid for the services' screens: opens the loading screen at start (the start-up
// app-open ad shows over it when it loads in time), then the screens named in `background`
// and, from OBBY_PREVIEW_AD (or `ad`), one ad: "interstitial", "rewarded" or "banner".
//
//   OBBY_PREVIEW_AD=rewarded xvfb-run -a -s "-screen 0 720x1280x24"
//       ./build/obby --scene services --screenshot /tmp/rewarded.png --frames 900   (one line)
//
// Only the preview scene (content/scenes/services.json) carries it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace API {

class ServicesPreview : public engine::Component {
public:
    /// Opened by name once the loading screen has closed.
    std::vector<std::string> background{"PlayGUIParkour", "CurrencyGUI"};
    /// The ad shown after loading unless OBBY_PREVIEW_AD names another ("" for none).
    std::string ad;
    /// Real seconds after loading before the ad is asked for.
    float adDelay = 1.f;

    void Start() override;

private:
    engine::Routine IEShowAd(std::string which);
};

}  // namespace API
