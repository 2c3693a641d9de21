/*
 * Forwards the services' time readings to the calendar clock and the engine's time, and lets the
 * calendar clock be replaced.
 */
#include "services/ServicesClock.h"

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace API {

OrvikExtension::DateTime ServicesClock::WallNow() {
    return OrvikExtension::DateTime::Now();
}

double ServicesClock::UnscaledNow() {
    return engine::Time::unscaledTime();
}

double ServicesClock::GameNow() {
    return engine::Time::time();
}

void ServicesClock::SetWallNow(std::optional<OrvikExtension::DateTime> now) {
    if (!now) {
        engine::WallClock::UseRealTime();
        return;
    }
    // The simulated clock starts from ticks since the Unix epoch, so local time is turned into UTC
    // before the epoch's ticks are subtracted.
    engine::WallClock::StartSimulated(now->ToUniversalTime().Ticks() - OrvikExtension::DateTime::kUnixEpochTicks);
}

}  // namespace API
