#pragma once
// The remote-configuration service as RemoteConfigManager sees it: a dependency check, defaults,
// a fetch that always asks the server, activation of what was fetched, and typed reads of the
// current values. Every continuation runs on the main thread. The game never includes this
// header; it reads remote values through API::RemoteConfig.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace API::Sdk {

/// One remote value, kept as text and read in the type asked for.
struct ConfigValue {
    std::string Text;

    /// "true"/"false", "1"/"0", "yes"/"no", "on"/"off" (any case); nothing otherwise.
    std::optional<bool> BooleanValue() const;
    /// A whole decimal number (surrounding spaces allowed); nothing otherwise.
    std::optional<long long> LongValue() const;
    /// A finite decimal number; nothing otherwise.
    std::optional<double> DoubleValue() const;
    const std::string& StringValue() const { return Text; }

    bool operator==(const ConfigValue&) const = default;
};

enum class FetchStatus { Success, Failure, Pending };

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    /// Whether the service can be used at all; `done(available)` runs on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
    /// Values in force until a fetch is activated.
    virtual void SetDefaults(const std::map<std::string, ConfigValue>& defaults,
                             std::function<void()> done) = 0;
    /// Asks the server for the current values (no caching); `done` runs when it has answered or
    /// failed, LastFetchStatus then tells which.
    virtual void Fetch(std::function<void()> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    /// Puts the last fetched values in force.
    virtual void Activate(std::function<void()> done) = 0;
    /// Every value in force: defaults, overlaid by the activated values.
    virtual std::map<std::string, ConfigValue> AllValues() const = 0;
    /// One value in force; an empty text when the key is unknown.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

/// The service in use: installed by tests, or on first use the web service set up from
/// content/config/remoteconfig.json.
class RemoteConfigService {
public:
    static IRemoteConfigService& Get();
    static void Install(std::unique_ptr<IRemoteConfigService> service);
};

}  // namespace API::Sdk
