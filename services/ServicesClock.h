#pragma once
// The one place the services read the time. Wall-clock readings (stored dates such as the last
// app-open attempt on return to the foreground) go through WallNow(); unscaled and game seconds
// since start come from the engine's Time. Tests fix the wall clock with SetWallNow.
#include <optional>

#include "toolkit/Datas/DateTime.h"

namespace API {

class ServicesClock {
public:
    /// The device's local date and time (or the fixed reading of SetWallNow).
    static OrvikExtension::DateTime WallNow();
    /// Real seconds since start, unaffected by the time scale.
    static double UnscaledNow();
    /// Game seconds since start (stands still at time scale 0).
    static double GameNow();

    /// Fixes the wall clock at `now` (nothing: the device's clock again).
    static void SetWallNow(std::optional<OrvikExtension::DateTime> now);
};

}  // namespace API
