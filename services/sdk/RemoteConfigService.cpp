/*
 * Reads config text as booleans, integers and doubles, holds the config service in use, and
 * fetches values over the web. Values pass through three maps: SetDefaults fills the fallback,
 * Fetch fills a waiting copy, and Activate makes that copy live. Reads try the live map first and
 * then the defaults, so a fetched value stays unseen until Activate runs after the fetch callback.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "services/sdk/IRemoteConfigService.h"
#include "services/sdk/WebRemoteConfigService.h"

namespace API::Sdk {

namespace {
std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::unique_ptr<IRemoteConfigService>& InstalledRemoteConfig() {
    static std::unique_ptr<IRemoteConfigService> service;
    return service;
}
}  // namespace

// -- ConfigValue -----------------------------------------------------------------------------

std::optional<bool> ConfigValue::BooleanValue() const {
    std::string t = Trimmed(Text);
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Case and outer spaces are ignored, so " Yes " is true. Other text, such as "2" or an empty
    // string, gives nothing instead of false.
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off") return false;
    return std::nullopt;
}

std::optional<long long> ConfigValue::LongValue() const {
    const std::string t = Trimmed(Text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an older error
    // would otherwise reject a good number.
    errno = 0;
    const long long value = std::strtoll(t.c_str(), &end, 10);
    // Parsing must reach the end of the text: "12abc" stops after the 2 and is refused, as is
    // "3.5".
    if (errno != 0 || end != t.c_str() + t.size()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::DoubleValue() const {
    const std::string t = Trimmed(Text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    // The finite check refuses "inf" and "nan", and also "1e999", which overflows to infinity.
    if (end != t.c_str() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// -- The service in use ----------------------------------------------------------------------

IRemoteConfigService& RemoteConfigService::Get() {
    if (!InstalledRemoteConfig()) InstalledRemoteConfig() = WebRemoteConfigService::FromSettings();
    return *InstalledRemoteConfig();
}

void RemoteConfigService::Install(std::unique_ptr<IRemoteConfigService> service) {
    // The previous service is destroyed here, so references from an earlier Get must not be used
    // afterwards. After a null install, the next Get builds one from the settings again.
    InstalledRemoteConfig() = std::move(service);
}

// -- Over the web ----------------------------------------------------------------------------

WebRemoteConfigService::WebRemoteConfigService(std::string endpoint, float timeoutSeconds)
    : timeoutSeconds_(timeoutSeconds) {
    if (!endpoint.empty() && endpoint.find("://") == std::string::npos) {
        // Joining with an absolute path drops the content root, so such an endpoint is used as it
        // stands.
        const std::filesystem::path file =
            std::filesystem::absolute(std::filesystem::path(engine::Resources::contentRoot()) / endpoint);
        url_ = "file://" + file.lexically_normal().string();
    } else {
        url_ = std::move(endpoint);
    }
}

std::unique_ptr<WebRemoteConfigService> WebRemoteConfigService::FromSettings() {
    auto settings = engine::Resources::TryLoad<RemoteConfigSettings>(RemoteConfigSettings::kPath);
    if (!settings) return std::make_unique<WebRemoteConfigService>(std::string(), 5.f);
    return std::make_unique<WebRemoteConfigService>(settings->endpoint, settings->timeoutSeconds);
}

void WebRemoteConfigService::CheckAndFixDependencies(std::function<void(bool)> done) {
    if (done) done(!url_.empty());
}

void WebRemoteConfigService::SetDefaults(const std::map<std::string, ConfigValue>& defaults,
                                         std::function<void()> done) {
    defaults_ = defaults;
    if (done) done();
}

std::optional<std::map<std::string, ConfigValue>> WebRemoteConfigService::ParseValues(std::string_view body) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::map<std::string, ConfigValue> values;
    // dump turns 5 into "5" and true into "true". Strings are taken directly, because dump would
    // leave quotes around them.
    for (auto it = json.begin(); it != json.end(); ++it)
        values[it.key()] = ConfigValue{it->is_string() ? it->get<std::string>() : it->dump()};
    return values;
}

void WebRemoteConfigService::Fetch(std::function<void()> done) {
    status_ = FetchStatus::Pending;
    // With no address, done runs before Fetch returns, so callers must be ready for that.
    if (url_.empty()) {
        status_ = FetchStatus::Failure;
        if (done) done();
        return;
    }
    // The callback holds a plain this. The weak pointer expires with the service, so a late answer
    // returns before it touches a member, and done is not called either.
    std::weak_ptr<bool> alive = alive_;
    engine::WebRequest::Get(url_, timeoutSeconds_, [this, alive, done](const engine::WebResponse& response) {
        if (alive.expired()) return;
        if (!response.ok()) {
            engine::Log::Warning("[RemoteConfigs] fetch failed ({}); the values in force stay",
                                 response.error);
            status_ = FetchStatus::Failure;
        } else if (auto values = ParseValues(response.body)) {
            // Replaces the whole map, so a key absent from the new answer falls back to its
            // default after the next Activate.
            fetched_ = std::move(*values);
            status_ = FetchStatus::Success;
        } else {
            engine::Log::Warning(
                "[RemoteConfigs] fetch answered something that is not a JSON object; the values in force "
                "stay");
            status_ = FetchStatus::Failure;
        }
        if (done) done();
    });
}

void WebRemoteConfigService::Activate(std::function<void()> done) {
    // fetched_ is copied, not moved, so activating again after a failed fetch keeps the last good
    // values. Before the first success it is empty and the defaults show through.
    active_ = fetched_;
    if (done) done();
}

std::map<std::string, ConfigValue> WebRemoteConfigService::AllValues() const {
    std::map<std::string, ConfigValue> values = defaults_;
    for (const auto& [key, value] : active_) values[key] = value;
    return values;
}

ConfigValue WebRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace API::Sdk
