#pragma once
// Game time (scaled by the time scale) and real time (not scaled). The frame loop advances
// them; everything else only reads. Inside FixedUpdate, deltaTime() is the fixed step.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Seconds of game time of this frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Game seconds since start (stands still at time scale 0).
    static double time();
    static double unscaledTime();
    /// Real seconds since the loop started (the same as unscaledTime in this engine).
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();
    static float timeScale();
    /// The last write wins; negative or non-finite values are refused (logged).
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    // -- Frame loop side ---------------------------------------------------------------
    /// Starts a new frame lasting `unscaledDelta` real seconds.
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Back to the start (tests, new runs).
    static void Reset();

    /// Tolerance for comparing accumulated times (waits of 0.1 s at 60 Hz fire on time).
    static constexpr double kEpsilon = 1e-6;
};

}  // namespace engine
