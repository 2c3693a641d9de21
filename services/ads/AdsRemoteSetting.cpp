/*
 * Converts the ad limits between JSON text and the record, and pulls numbers into their allowed
 * ranges. Parse checks only form and types, so limits from outside stay unbounded until Clamp is
 * called on them.
 */
#include "services/ads/AdsRemoteSetting.h"

#include <algorithm>
#include <cmath>

namespace API::Ads {

namespace {
// A NaN or infinite value goes to the low bound, because std::clamp gives no usable result for
// NaN. NaN also differs from its replacement, so the field is still reported as changed.
template <class T>
void ClampField(T& value, T low, T high, const char* name, std::vector<std::string>& changed) {
    T clamped = value;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(clamped)) clamped = low;
    }
    clamped = std::clamp(clamped, low, high);
    if (clamped != value) {
        value = clamped;
        changed.emplace_back(name);
    }
}
}  // namespace

// The on/off fields are left alone. For example, MaxClickBanner 250 becomes 100 and -1 becomes 0,
// and both report "MaxClickBanner", while 100 stays and reports nothing.
std::vector<std::string> AdsRemoteSetting::Clamp() {
    std::vector<std::string> changed;
    ClampField(MaxClickBanner, 0, kMaxClicks, "MaxClickBanner", changed);
    ClampField(TimeBetweenShowFull, 0, kMaxTimeBetweenShowFull, "TimeBetweenShowFull", changed);
    ClampField(MaxClickFull, 0, kMaxClicks, "MaxClickFull", changed);
    ClampField(MaxClickVideo, 0, kMaxClicks, "MaxClickVideo", changed);
    ClampField(MaxTimeLoadAOAInStart, 0.f, kMaxTimeLoadAOAInStart, "MaxTimeLoadAOAInStart", changed);
    ClampField(TimeBetweenRefocusShow, 0, kMaxTimeBetweenRefocusShow, "TimeBetweenRefocusShow", changed);
    return changed;
}

std::optional<AdsRemoteSetting> AdsRemoteSetting::Parse(std::string_view text, std::string* why) {
    // The false argument turns off parse exceptions; broken text gives a discarded value instead.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    // Conversion can still throw on a wrong type, such as "MaxClickFull": "3" with the number in
    // quotes.
    try {
        return json.get<AdsRemoteSetting>();
    } catch (const nlohmann::json::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

std::string AdsRemoteSetting::ToJson() const {
    const nlohmann::json json = *this;
    return json.dump();
}

}  // namespace API::Ads
