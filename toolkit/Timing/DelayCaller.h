#pragma once
// A gate with a fixed gap after each success. Owners may write timeDelay and call
// ResetNextTime() to restart the wait from now.
#include "toolkit/Timing/Caller.h"

namespace OrvikExtension {

class DelayCaller : public Caller {
public:
    /// Gap after each success, in seconds of game time.
    float timeDelay = 0.f;

    DelayCaller() = default;
    explicit DelayCaller(float delay) : timeDelay(delay) {}

    /// nextTime = game time + timeDelay.
    void ResetNextTime() override;
    void SetDelayTime(float time) { timeDelay = time; }
    void SetTimeDelay(float time) { timeDelay = time; }
};

}  // namespace OrvikExtension
