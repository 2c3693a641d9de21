#pragma once
// Brings tuning values from remote configuration into plain members of the game's objects.
// Binding an object (Bind) gives each of its marked members (RemoteValueAttribute) the value the
// previous run stored, registers it as the service's default and starts Init; after each
// processed fetch every bound member receives the service's value, every value is stored for the
// next run (key + "_remote_string" / "_remote_float" / "_remote_int" / "_remote_bool"), then
// OnFetchComplete is raised and IsFetchedDatas set.
//
// One fetch per run, however often Init runs: the ad manager's key is added to the defaults as
// a plain add, and an Init that finds it already there stops before fetching. A fetch that
// fails (no network, HTTP error, garbage) processes the values the service already has, so
// IsFetchedDatas becomes true in every run whose service is available.
// Lines start with "[RemoteConfigs] " in yellow.
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "services/remoteconfig/RemoteValueAttribute.h"
#include "toolkit/Common/Singleton.h"

namespace API::RemoteConfig {

class RemoteConfigManager : public OrvikExtension::Singleton<RemoteConfigManager> {
public:
    /// Write the manager's log lines.
    bool showLog = true;
    /// Run Init when the component starts.
    bool autoInit = true;

    /// Raised after each processed fetch (the ad manager reads its limits then).
    static inline engine::Event<> OnFetchComplete;

    /// The defaults given to the service.
    std::map<std::string, RemoteValue> defaults;

    /// True once the first fetch has been processed; never goes back.
    bool IsFetchedDatas() const { return isFetchedDatas_; }

    /// Registers `target` and its marked members, then runs Init.
    template <class T>
    void Bind(T* target) {
        BindTarget(target, static_cast<void*>(target), typeid(T));
    }
    /// Starts the chain: dependency check, defaults, fetch, processing.
    void Init();
    /// Adds a default unless the key already has one.
    void AddDefault(const std::string& key, const RemoteValue& data);
    /// The service's current value for `key` read as `type`.
    static RemoteValue GetValue(RemoteValueType type, const std::string& key);
    /// The stored copy of `key` in the type of `defaultValue`; a string never stored reads "".
    static RemoteValue TryGetSaveValue(const std::string& key, const RemoteValue& defaultValue);
    static std::string SaveStringKey(const std::string& key) { return key + "_remote_string"; }
    static std::string SaveFloatKey(const std::string& key) { return key + "_remote_float"; }
    static std::string SaveIntKey(const std::string& key) { return key + "_remote_int"; }
    static std::string SaveBoolKey(const std::string& key) { return key + "_remote_bool"; }

    /// The key the ad limits travel under (the ad manager's, or its default without one).
    static std::string AdsRemoteKey();

    void Start() override;

private:
    struct BoundTarget {
        engine::WeakRef<engine::Object> object;
        void* self = nullptr;
        std::type_index type = typeid(void);
    };
    void BindTarget(engine::Object* object, void* self, std::type_index type);
    void Log(std::string_view text) const;
    void InitDefaultValues();
    void FetchData();
    void FetchComplete();
    void SetData();
    void SetRemoteDatas(const BoundTarget& target);

    std::vector<BoundTarget> bindingTargets;
    bool isFetchedDatas_ = false;
};

}  // namespace API::RemoteConfig
