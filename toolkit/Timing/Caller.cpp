/*
 * Answers whether game time has passed the stored moment, and on success rearms through the
 * virtual ResetNextTime.
 */
#include "toolkit/Timing/Caller.h"

#include "engine/core/Time.h"

namespace OrvikExtension {

bool Caller::CanCall() const {
    return engine::Time::time() > nextTime;
}

bool Caller::Call() {
    if (!CanCall()) return false;
    // The base version is empty, so a plain Caller stays open until its owner moves nextTime.
    ResetNextTime();
    return true;
}

float Caller::GetTimeLeft() const {
    return static_cast<float>(nextTime - engine::Time::time());
}

}  // namespace OrvikExtension
