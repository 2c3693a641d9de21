/*
 * Registers the game's tuning members under their remote keys and binds the instance to the
 * manager found in the active scene.
 */
#include "services/remoteconfig/AppRemoteDatas.h"

#include "engine/core/Scene.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteValueAttribute.h"

namespace API::RemoteConfig {

// A new remote member needs its own line here, since a field alone does not enter the table.
void AppRemoteDatas::MarkRemoteValues() {
    RemoteValueAttribute::Mark(&AppRemoteDatas::UseRate, "use_rate");
    RemoteValueAttribute::Mark(&AppRemoteDatas::TimeDelayShowFlyVehicle, "time_delay_show_fly_vehicle");
    RemoteValueAttribute::Mark(&AppRemoteDatas::TimeDelayShowFlyVehicleIncrease,
                               "time_delay_show_fly_vehicle_increase");
}

void AppRemoteDatas::SetUp() {
    Singleton::SetUp();
    if (RemoteValueAttribute::MembersOf(typeid(AppRemoteDatas)).empty()) MarkRemoteValues();
    // With no manager found, the members keep the defaults from their declarations.
    if (auto* manager = engine::Scene::Active().FindObjectOfType<RemoteConfigManager>(true))
        manager->Bind(this);
}

}  // namespace API::RemoteConfig
