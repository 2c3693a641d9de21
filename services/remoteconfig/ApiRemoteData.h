#pragma once
// The services' own remote values, bound to the scene reference remoteManager at set-up.
#include "engine/core/WeakRef.h"
#include "services/remoteconfig/AppRemoteDatas.h"
#include "toolkit/Common/Singleton.h"

namespace API::RemoteConfig {

class RemoteConfigManager;

class ApiRemoteData : public OrvikExtension::Singleton<ApiRemoteData> {
public:
    /// The manager to bind to (set in the scene).
    engine::WeakRef<RemoteConfigManager> remoteManager;
    /// "use_rate", with the same default as AppRemoteDatas::UseRate.
    bool UseRate = kUseRateDefault;

    static void MarkRemoteValues();

protected:
    void SetUp() override;
};

}  // namespace API::RemoteConfig
