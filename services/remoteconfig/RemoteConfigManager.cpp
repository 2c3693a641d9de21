/*
 * Carries remote values into the members of bound objects and into local storage for the next run.
 * Binding fills each marked member from storage, registers it as a default and starts a chain of
 * service calls linked by callbacks: dependency check, defaults, fetch, then activation if the
 * fetch succeeded. The chain ends by storing the service's values under typed keys, writing the
 * bound members, raising the event and setting the fetched flag. The defaults map doubles as the
 * guard against a second fetch. The callbacks hold weak references, because the manager may be
 * gone when an answer comes.
 */
#include "services/remoteconfig/RemoteConfigManager.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "services/ServiceLog.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdSavedSettings.h"
#include "services/sdk/IRemoteConfigService.h"
#include "toolkit/Datas/PrefsExtension.h"

namespace API::RemoteConfig {

using OrvikExtension::PrefsExtension;

namespace {
/// The value as the log shows it.
std::string LogText(const RemoteValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The branch is picked at compile time: with a plain if, the line returning v itself
            // would also have to compile for int and float, which do not convert to std::string.
            if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return engine::Format("{}", v);
        },
        value);
}
/// The value as the service holds it.
Sdk::ConfigValue ServiceValue(const RemoteValue& value) {
    // Booleans go to the service in lower case, unlike the log's True and False; the other types
    // use the same text for both.
    if (const bool* b = std::get_if<bool>(&value)) return {*b ? "true" : "false"};
    return {LogText(value)};
}
}  // namespace

void RemoteConfigManager::Log(std::string_view text) const {
    ServiceLog(showLog, "[RemoteConfigs] ", kRemoteLogColor, text);
}

std::string RemoteConfigManager::AdsRemoteKey() {
    if (const Ads::AdManager* ads = Ads::AdManager::Ins()) return ads->Configs().RemoteConfigKey;
    return Ads::AdManagerConfig{}.RemoteConfigKey;
}

void RemoteConfigManager::Start() {
    if (autoInit) Init();
}

RemoteValue RemoteConfigManager::TryGetSaveValue(const std::string& key, const RemoteValue& defaultValue) {
    // The case numbers follow the order of types in RemoteValue (bool 0, int 1, float 2, string
    // 3), so reordering that variant would change which stored key is read.
    switch (defaultValue.index()) {
        case 0:
            return PrefsExtension::GetBool(SaveBoolKey(key), std::get<bool>(defaultValue));
        case 1:
            return engine::Prefs::GetInt(SaveIntKey(key), std::get<int>(defaultValue));
        case 2:
            return engine::Prefs::GetFloat(SaveFloatKey(key), std::get<float>(defaultValue));
        default:
            return engine::Prefs::GetString(SaveStringKey(key));
    }
}

RemoteValue RemoteConfigManager::GetValue(RemoteValueType type, const std::string& key) {
    const Sdk::ConfigValue value = Sdk::RemoteConfigService::Get().GetValue(key);
    switch (type) {
        case RemoteValueType::Bool:
            return value.BooleanValue().value_or(false);
        case RemoteValueType::Int: {
            // Clamped rather than cut off: 3000000000 reads as 2147483647.
            const long long v = value.LongValue().value_or(0);
            return static_cast<int>(
                std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        }
        case RemoteValueType::Float:
            return static_cast<float>(value.DoubleValue().value_or(0.0));
        case RemoteValueType::String:
            return value.StringValue();
    }
    return value.StringValue();
}

void RemoteConfigManager::AddDefault(const std::string& key, const RemoteValue& data) {
    // The first default for a key wins, even when a later one has another type.
    if (defaults.contains(key)) return;
    const RemoteValue value = TryGetSaveValue(key, data);
    Log(engine::Format("Add default - saved value: {} -- {}", key, LogText(value)));
    defaults.emplace(key, value);
}

void RemoteConfigManager::BindTarget(engine::Object* object, void* self, std::type_index type) {
    // The raw pointer is kept beside the weak reference because the member accessors cast it back
    // to T*, whose address can differ from that of its engine::Object base. The weak reference
    // tells whether the pointer may still be used.
    bindingTargets.push_back({engine::WeakRef<engine::Object>(object), self, type});
    for (const RemoteMember& member : RemoteValueAttribute::MembersOf(type)) {
        // An int field at 3 with 7 stored becomes 7, and 7 is then registered as the default; with
        // nothing stored, 3 stays and is registered.
        member.Set(self, TryGetSaveValue(member.Key, member.Get(self)));
        AddDefault(member.Key, member.Get(self));
    }
    Init();
}

void RemoteConfigManager::Init() {
    engine::WeakRef<RemoteConfigManager> self(this);
    Sdk::RemoteConfigService::Get().CheckAndFixDependencies([self](bool available) {
        RemoteConfigManager* manager = self.Get();
        if (!manager) return;
        if (!available) {
            engine::Log::Error("FirebaseInitFalse");
            return;
        }
        manager->InitDefaultValues();
    });
}

void RemoteConfigManager::InitDefaultValues() {
    // A plain add: a later Init finds the key and stops here, so one fetch is made per run.
    const std::string adsKey = AdsRemoteKey();
    if (defaults.contains(adsKey)) return;
    defaults.emplace(adsKey, Ads::AdSavedSettings::SettingsText());

    std::map<std::string, Sdk::ConfigValue> serviceDefaults;
    for (const auto& [key, value] : defaults) {
        Log(engine::Format("Init default: {} -- {}", key, LogText(value)));
        serviceDefaults.emplace(key, ServiceValue(value));
    }
    engine::WeakRef<RemoteConfigManager> self(this);
    // The fetch starts from the callback, so the defaults are handed over before fetched values
    // are processed.
    Sdk::RemoteConfigService::Get().SetDefaults(serviceDefaults, [self] {
        if (RemoteConfigManager* manager = self.Get()) manager->FetchData();
    });
}

void RemoteConfigManager::FetchData() {
    engine::WeakRef<RemoteConfigManager> self(this);
    Sdk::RemoteConfigService::Get().Fetch([self] {
        if (RemoteConfigManager* manager = self.Get()) manager->FetchComplete();
    });
}

void RemoteConfigManager::FetchComplete() {
    Sdk::IRemoteConfigService& service = Sdk::RemoteConfigService::Get();
    // A failed fetch brings nothing to activate, but SetData still runs so that bound members and
    // OnFetchComplete handlers are served.
    if (service.LastFetchStatus() != Sdk::FetchStatus::Success) {
        SetData();
        return;
    }
    engine::WeakRef<RemoteConfigManager> self(this);
    service.Activate([self] {
        if (RemoteConfigManager* manager = self.Get()) manager->SetData();
    });
}

void RemoteConfigManager::SetData() {
    Log("===========> Firebase Fetch Complete <===========");
    for (const auto& [key, value] : Sdk::RemoteConfigService::Get().AllValues()) {
        Log(key + ": " + value.StringValue());
        engine::Prefs::SetString(SaveStringKey(key), value.StringValue());
        // Each typed copy is written only when the value converts; otherwise the copy from an
        // earlier run stays.
        if (auto number = value.DoubleValue())
            engine::Prefs::SetFloat(SaveFloatKey(key), static_cast<float>(*number));
        // Not clamped as in GetValue: 3000000000 leaves the int copy untouched, while a bound int
        // member receives 2147483647.
        if (auto whole = value.LongValue();
            whole && *whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max())
            engine::Prefs::SetInt(SaveIntKey(key), static_cast<int>(*whole));
        if (auto flag = value.BooleanValue()) PrefsExtension::SetBool(SaveBoolKey(key), *flag);
    }
    Log("<===============================================>");
    // Storage and members are updated before the event, so its handlers can read both. During the
    // first event IsFetchedDatas is still false, because the flag is set afterwards.
    for (const BoundTarget& target : bindingTargets) SetRemoteDatas(target);
    OnFetchComplete.Invoke();
    isFetchedDatas_ = true;
}

void RemoteConfigManager::SetRemoteDatas(const BoundTarget& target) {
    // The entry of a destroyed object stays in the list and is skipped here, static members
    // included.
    if (!target.object) return;
    for (const RemoteMember& member : RemoteValueAttribute::MembersOf(target.type))
        member.Set(target.self, GetValue(member.Type, member.Key));
}

}  // namespace API::RemoteConfig
