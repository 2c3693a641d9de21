#pragma once
// Our own ad network behind IMediationSdk, set up from content/config/ads.json (AdsConfig): each
// load answers after the format's latency, filled with the format's fill rate; each impression
// pays ecpm / 1000 US dollars. Full-screen ads are LocalAdScreen, the banner LocalBannerScreen,
// both screens of our interface. Around a full-screen ad the game gets the background and
// foreground notices a real network causes (OnApplicationPause true when it opens, false after
// it closes). "learn more" opens the advertiser's address. Every callback runs on the main
// thread, from the tween manager's real-time delayed calls or the screens' buttons.
#include <array>
#include <memory>
#include <random>
#include <string>

#include "services/sdk/AdsConfig.h"
#include "services/sdk/IMediationSdk.h"

namespace API::Sdk {

class LocalAdNetwork : public IMediationSdk {
public:
    /// Settings as in content/config/ads.json.
    explicit LocalAdNetwork(std::shared_ptr<const AdsConfig> config);
    /// From content/config/ads.json; nullptr (logged) when the file is missing.
    static std::unique_ptr<LocalAdNetwork> FromSettings();

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize(std::function<void(const SdkConfiguration&)> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    const SdkConfiguration& Configuration() const override { return configuration_; }

    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override;

    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    /// A full-screen ad is on screen.
    bool IsShowing() const { return showing_; }
    bool IsBannerShown() const { return bannerShown_; }
    const AdsConfig& config() const { return *config_; }

    /// Seconds the SDK takes to initialise.
    static constexpr float kInitSeconds = 0.2f;

private:
    struct Slot {
        std::string unitId;
        bool loading = false;
        bool ready = false;
    };
    const AdFormatSettings& Settings(AdFormat format) const;
    AdInfo Info(AdFormat format, const std::string& unitId, const std::string& placement) const;
    void FinishLoad(AdFormat format, std::string unitId);
    void OpenBanner();
    void ClosedFullScreen(AdFormat format, AdInfo info);

    std::shared_ptr<const AdsConfig> config_;
    std::string sdkKey_;
    SdkConfiguration configuration_;
    bool initialized_ = false;
    std::array<Slot, kAdFormatCount> slots_;
    std::mt19937 random_;
    bool showing_ = false;
    bool bannerCreated_ = false, bannerWanted_ = false, bannerShown_ = false;
    engine::Color bannerColor_{1, 1, 1, 0};
    /// Delayed calls that fire after the network is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace API::Sdk
