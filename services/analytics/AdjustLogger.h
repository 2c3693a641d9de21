#pragma once
// Attribution: starts the attribution service once the ad SDK is initialised and reports every
// paid ad impression to it as ad revenue. The app token is a setting (AdjustAppToken in the
// scene, else "appToken" of content/config/attribution.json) and is never written to the log.
#include <string>

#include "engine/core/Component.h"
#include "services/sdk/IMediationSdk.h"

namespace API::LogEvent {

class AdjustLogger : public engine::Component {
public:
    /// The attribution app token (empty: read from content/config/attribution.json).
    std::string AdjustAppToken;

    void Start() override;

private:
    void OnInitilized();
    void OnAdsRevenuePaid(const Sdk::AdInfo& info);
};

}  // namespace API::LogEvent
