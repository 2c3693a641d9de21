#pragma once
// Remote configuration over the engine's web requests: the endpoint answers one JSON object of
// key -> value. Settings in content/config/remoteconfig.json:
//   {"type": "RemoteConfigSettings", "endpoint": "config/remote-values.json", "timeoutSeconds": 5}
// An endpoint without "://" is a file inside the content folder (read as a file:// address), so
// the game works offline; an empty endpoint means the service is not available. A fetch that
// meets an HTTP error, a time-out, a refused connection or a body that is not a JSON object
// fails with one log line and changes nothing.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "services/sdk/IRemoteConfigService.h"

namespace API::Sdk {

class RemoteConfigSettings : public engine::Asset {
public:
    static constexpr const char* kPath = "config/remoteconfig";
    /// Where the values are fetched (see the header comment).
    std::string endpoint;
    /// Seconds before a fetch gives up.
    float timeoutSeconds = 5.f;
};

class WebRemoteConfigService : public IRemoteConfigService {
public:
    /// `endpoint` as in the settings file; relative paths are resolved against the content root.
    WebRemoteConfigService(std::string endpoint, float timeoutSeconds);
    /// From content/config/remoteconfig.json (no file: not available).
    static std::unique_ptr<WebRemoteConfigService> FromSettings();

    void CheckAndFixDependencies(std::function<void(bool)> done) override;
    void SetDefaults(const std::map<std::string, ConfigValue>& defaults, std::function<void()> done) override;
    void Fetch(std::function<void()> done) override;
    FetchStatus LastFetchStatus() const override { return status_; }
    void Activate(std::function<void()> done) override;
    std::map<std::string, ConfigValue> AllValues() const override;
    ConfigValue GetValue(const std::string& key) const override;

    /// The address requests go to.
    const std::string& url() const { return url_; }

    /// Reads a JSON object of key -> value (strings as they are, other values as their JSON
    /// text); nothing when the text is not a JSON object.
    static std::optional<std::map<std::string, ConfigValue>> ParseValues(std::string_view body);

private:
    std::string url_;
    float timeoutSeconds_;
    FetchStatus status_ = FetchStatus::Pending;
    std::map<std::string, ConfigValue> defaults_, fetched_, active_;
    /// Answers arriving after this service is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace API::Sdk
