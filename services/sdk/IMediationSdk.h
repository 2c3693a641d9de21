#pragma once
// The ad-mediation SDK as the ad manager sees it: initialise with a key, then per format load,
// ask whether an ad is ready, show it with a placement, and hear back through the format's
// events. Every event is raised on the main thread. The game never includes this header; it
// talks to API::Ads::AdManager.
//
// Which events each format raises:
//   interstitial  Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Hidden, RevenuePaid
//   rewarded      the same and RewardReceived (only when the ad was watched to its end)
//   banner        Loaded, LoadFailed, Clicked, RevenuePaid
//   app-open      the same as the interstitial
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace API::Sdk {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3 };
inline constexpr int kAdFormatCount = 4;

/// The SDK's name of a format ("INTER", "REWARDED", "BANNER", "APPOPEN").
const char* AdFormatLabel(AdFormat format);

/// What the SDK tells about one ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    /// The format's label (AdFormatLabel).
    std::string AdFormat;
    /// The placement given to the show call ("" before a show).
    std::string Placement;
    /// Revenue of this impression in US dollars.
    double Revenue = 0;
};

/// Why a load or a show failed.
struct ErrorInfo {
    int Code = 0;
    /// The code's name ("NoFill", "NetworkError", "AdNotReady", ...).
    std::string CodeName;
    std::string Message;
    /// The mediated networks' reasons, as text.
    std::string AdLoadFailureInfo;
};

struct SdkConfiguration {
    /// Two-letter country code of the player ("US").
    std::string CountryCode;
};

enum class BannerPosition { TopCenter, BottomCenter };

/// One format's callbacks; subscribers keep the returned connections.
struct AdFormatEvents {
    engine::Event<const std::string&, const AdInfo&> OnLoaded;
    engine::Event<const std::string&, const ErrorInfo&> OnLoadFailed;
    engine::Event<const std::string&, const AdInfo&> OnDisplayed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> OnDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> OnClicked;
    engine::Event<const std::string&, const AdInfo&> OnHidden;
    engine::Event<const std::string&, const AdInfo&> OnRewardReceived;
    engine::Event<const std::string&, const AdInfo&> OnRevenuePaid;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    /// The key identifying the game to the network; kept, never logged.
    virtual void SetSdkKey(const std::string& key) = 0;
    /// Starts the SDK; `onInitialized` runs once, later, on the main thread.
    virtual void Initialize(std::function<void(const SdkConfiguration&)> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const SdkConfiguration& Configuration() const = 0;

    /// Asks for an ad of `format` for `unitId`; Loaded or LoadFailed follows.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    /// Shows the loaded full-screen ad (interstitial, rewarded, app-open) with `placement`;
    /// Displayed or DisplayFailed follows, Hidden when the player closes it.
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement) = 0;

    /// The banner: created (and loaded) once, then shown and hidden.
    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    AdFormatEvents& Events(AdFormat format) { return events_[static_cast<int>(format)]; }

private:
    AdFormatEvents events_[kAdFormatCount];
};

/// The SDK in use: installed by tests (a scripted SDK) or by default the local ad network built
/// from content/config/ads.json. nullptr when none is available.
class MediationSdk {
public:
    static IMediationSdk* Get();
    /// Replaces the SDK in use (nullptr: the local network again on next use).
    static void Install(std::unique_ptr<IMediationSdk> sdk);
};

}  // namespace API::Sdk
