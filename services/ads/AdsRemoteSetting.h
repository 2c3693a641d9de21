#pragma once
// The ad limits: what may be shown and how often. The same record is the JSON text of the remote
// value (the ad manager's RemoteConfigKey) and of the stored copy "Settings"; its field names are
// the JSON keys, and a key left out keeps its default.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace API::Ads {

struct AdsRemoteSetting {
    /// The banner may be shown.
    bool IsShowBanner = true;
    /// Only written to the log at initialisation.
    bool IsBannerInStart = true;
    /// Banner clicks after which the banner is hidden for the rest of the run.
    int MaxClickBanner = 3;
    /// Minimum spacing of interstitials, seconds of real time.
    int TimeBetweenShowFull = 20;
    /// Interstitial clicks allowed before interstitials stop being requested (0: none at all).
    int MaxClickFull = 3;
    /// The same for rewarded ads.
    int MaxClickVideo = 3;
    /// App-open ads may be shown.
    bool IsShowAOA = true;
    /// How long the start-up app-open ad may take to load, seconds.
    float MaxTimeLoadAOAInStart = 10;
    /// Minimum time between two app-open attempts on return to the foreground, seconds.
    int TimeBetweenRefocusShow = 5;
    /// Try an app-open ad on return to the foreground.
    bool IsRefocusShowAds = true;
    /// Skip the start-up app-open ad on the very first run.
    bool SkipAOAInFirstTimeLogin = false;

    /// Sane ranges of the limits; values outside them are pulled in by Clamp.
    static constexpr int kMaxClicks = 100;
    static constexpr int kMaxTimeBetweenShowFull = 3600;
    static constexpr float kMaxTimeLoadAOAInStart = 30.f;
    static constexpr int kMaxTimeBetweenRefocusShow = 86400;

    /// Pulls every limit into its sane range (negative counts and times to 0, a start-up wait to
    /// at most 30 s, ...); returns the names of the fields that were changed.
    std::vector<std::string> Clamp();

    /// Reads the record from JSON text; nothing when the text is not a JSON object or a field has
    /// the wrong type (`why` then says what is wrong).
    static std::optional<AdsRemoteSetting> Parse(std::string_view text, std::string* why = nullptr);
    std::string ToJson() const;

    bool operator==(const AdsRemoteSetting&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdsRemoteSetting, IsShowBanner, IsBannerInStart,
                                                MaxClickBanner, TimeBetweenShowFull, MaxClickFull,
                                                MaxClickVideo, IsShowAOA, MaxTimeLoadAOAInStart,
                                                TimeBetweenRefocusShow, IsRefocusShowAds,
                                                SkipAOAInFirstTimeLogin)

}  // namespace API::Ads
