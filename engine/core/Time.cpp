/*
 * Advances two clocks in one file-local state: real time by the frame's length, game time by that
 * length times the scale. BeginFrame moves both, while BeginFixedStep and EndFixedStep only switch
 * which step deltaTime() reports.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct TimeState {
    double time = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0, scale = 1, fixedDelta = 0.02f;
    std::int64_t frames = 0;
    bool inFixed = false;
};
TimeState ts;
}  // namespace

float Time::deltaTime() { return ts.inFixed ? ts.fixedDelta : ts.delta; }
float Time::unscaledDeltaTime() { return ts.unscaledDelta; }
double Time::time() { return ts.time; }
double Time::unscaledTime() { return ts.unscaledTime; }
float Time::fixedDeltaTime() { return ts.fixedDelta; }
float Time::timeScale() { return ts.scale; }
std::int64_t Time::frameCount() { return ts.frames; }
bool Time::inFixedTimeStep() { return ts.inFixed; }

void Time::SetTimeScale(float scale) {
    // NaN needs the finite test, since NaN < 0 is false.
    if (!std::isfinite(scale) || scale < 0.f) {
        Log::Error("Time: refused time scale {}", scale);
        return;
    }
    ts.scale = scale;
}

void Time::BeginFrame(double unscaledDelta) {
    ts.frames += 1;
    ts.unscaledDelta = static_cast<float>(unscaledDelta);
    ts.delta = static_cast<float>(unscaledDelta * ts.scale);
    ts.unscaledTime += unscaledDelta;
    // Summed in double, not from the float delta, so rounding does not build up; 0.02 s at scale
    // 0.5 adds 0.01 s.
    ts.time += unscaledDelta * ts.scale;
}

void Time::BeginFixedStep() { ts.inFixed = true; }
void Time::EndFixedStep() { ts.inFixed = false; }
void Time::Reset() { ts = TimeState{}; }

}  // namespace engine
