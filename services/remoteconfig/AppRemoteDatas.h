#pragma once
// The game's remote tuning values. At set-up it binds itself to the scene's RemoteConfigManager
// (when there is one), so its members start with the previous run's values and receive the
// fetched ones. Read them through AppRemoteDatas::Ins().
#include "toolkit/Common/Singleton.h"

namespace API::RemoteConfig {

/// The one default of "use_rate", whichever holder binds first.
inline constexpr bool kUseRateDefault = true;

class AppRemoteDatas : public OrvikExtension::Singleton<AppRemoteDatas> {
public:
    /// "use_rate": the stage-clear screen may open the rating flow.
    bool UseRate = kUseRateDefault;
    /// "time_delay_show_fly_vehicle": base delay between fall-help offers, seconds.
    float TimeDelayShowFlyVehicle = 30.f;
    /// "time_delay_show_fly_vehicle_increase": growth of that delay per ignored offer, seconds.
    float TimeDelayShowFlyVehicleIncrease = 30.f;

    /// Fills the registration table of the marked members (once).
    static void MarkRemoteValues();

protected:
    void SetUp() override;
};

}  // namespace API::RemoteConfig
