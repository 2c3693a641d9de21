#pragma once
// Short vibration impulses from named presets. A preset is a small pattern of pulses (strength
// 0..1, duration in milliseconds, start delay); pulses after the first are timed in real time by
// the frame loop, so they also play while the game is paused. Pulses go to the first haptic
// device SDL finds (a phone's vibrator, a force-feedback device), else, when allowed, to the
// first game controller's rumble; with neither, each impulse is only logged.
// Whether the player allows vibration is the caller's business (the settings switch).
#include <string>
#include <vector>

namespace engine {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

struct HapticPulse {
    /// Seconds after the impulse starts.
    float delay = 0.f;
    /// 0..1 of the device's strongest.
    float strength = 0.5f;
    /// Milliseconds the motor runs.
    int durationMs = 20;
};

class Haptics {
public:
    /// Plays a preset. `allowFallbackVibration`: on a device without fine control, a plain
    /// vibration may stand in (SDL's rumble always has strength control, so this only matters to
    /// the record); `allowGamepadRumble`: a game controller may play it when nothing else can.
    static void Play(HapticPreset preset, bool allowFallbackVibration = false,
                     bool allowGamepadRumble = true);
    /// The pulses of a preset.
    static const std::vector<HapticPulse>& Pattern(HapticPreset preset);
    static const char* PresetName(HapticPreset preset);
    /// A device that can play pulses is open (looked for on first use).
    static bool isSupported();

    /// One pulse as it was played: the preset and where it went ("haptic", "rumble", "log").
    struct PlayedPulse {
        HapticPreset preset;
        HapticPulse pulse;
        std::string output;
    };
    /// Every pulse played so far (tests, debug view); ClearHistory empties it.
    static const std::vector<PlayedPulse>& history();
    static void ClearHistory();
    /// Closes the devices and drops pulses not yet played.
    static void Shutdown();
};

}  // namespace engine
