#include "services/ServicesClock.h"

#include "engine/core/Time.h"

namespace API {

namespace {
std::optional<OrvikExtension::DateTime>& FixedWallNow() {
    static std::optional<OrvikExtension::DateTime> now;
    return now;
}
}  // namespace

OrvikExtension::DateTime ServicesClock::WallNow() {
    if (FixedWallNow()) return *FixedWallNow();
    return OrvikExtension::DateTime::Now();
}

double ServicesClock::UnscaledNow() {
    return engine::Time::unscaledTime();
}

double ServicesClock::GameNow() {
    return engine::Time::time();
}

void ServicesClock::SetWallNow(std::optional<OrvikExtension::DateTime> now) {
    FixedWallNow() = now;
}

}  // namespace API
