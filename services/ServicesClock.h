#pragma once
// The one place the services read the time. Wall-clock readings (stored dates such as the last
// app-open attempt on return to the foreground) go through WallNow(), which is the engine's
// calendar clock (real, or simulated from --clock and in headless and replayed runs); unscaled
// and game seconds since start come from the engine's Time. Tests set the calendar clock with
// SetWallNow.
#include <optional>

#include "toolkit/Datas/DateTime.h"

namespace API {

class ServicesClock {
public:
    /// The local date and time of the engine's calendar clock.
    static OrvikExtension::DateTime WallNow();
    /// Real seconds since start, unaffected by the time scale.
    static double UnscaledNow();
    /// Game seconds since start (stands still at time scale 0).
    static double GameNow();

    /// Sets the calendar clock to `now` from this moment on; it then advances with unscaled time
    /// (nothing: the device's clock again).
    static void SetWallNow(std::optional<OrvikExtension::DateTime> now);
};

}  // namespace API
