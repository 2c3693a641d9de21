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
TimeState g;
}  // namespace

float Time::deltaTime() { return g.inFixed ? g.fixedDelta : g.delta; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
double Time::time() { return g.time; }
double Time::unscaledTime() { return g.unscaledTime; }
float Time::fixedDeltaTime() { return g.fixedDelta; }
float Time::timeScale() { return g.scale; }
std::int64_t Time::frameCount() { return g.frames; }
bool Time::inFixedTimeStep() { return g.inFixed; }

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.f) {
        Log::Error("Time: refused time scale {}", scale);
        return;
    }
    g.scale = scale;
}

void Time::BeginFrame(double unscaledDelta) {
    g.frames += 1;
    g.unscaledDelta = static_cast<float>(unscaledDelta);
    g.delta = static_cast<float>(unscaledDelta * g.scale);
    g.unscaledTime += unscaledDelta;
    g.time += unscaledDelta * g.scale;
}

void Time::BeginFixedStep() { g.inFixed = true; }
void Time::EndFixedStep() { g.inFixed = false; }
void Time::Reset() { g = TimeState{}; }

}  // namespace engine
