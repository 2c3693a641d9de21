/*
 * Registers the remote member under its key, then binds this instance to the manager set in the
 * scene.
 */
#include "services/remoteconfig/ApiRemoteData.h"

#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteValueAttribute.h"

namespace API::RemoteConfig {

void ApiRemoteData::MarkRemoteValues() {
    RemoteValueAttribute::Mark(&ApiRemoteData::UseRate, "use_rate");
}

void ApiRemoteData::SetUp() {
    Singleton::SetUp();
    // The table is kept per type, so a later instance adds no second entry.
    if (RemoteValueAttribute::MembersOf(typeid(ApiRemoteData)).empty()) MarkRemoteValues();
    if (RemoteConfigManager* manager = remoteManager.Get()) manager->Bind(this);
}

}  // namespace API::RemoteConfig
