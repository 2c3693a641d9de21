/*
 * Turns a preset into timed pulses and sends each to the first output that accepts it. Play opens
 * the devices on first use, plays pulses without a delay at once and queues the others with a due
 * time; a frame loop system then drains the queue as those times pass. Both routes end in
 * PlayPulse, which tries the haptic device, then the controller, and records the outcome. Devices,
 * queue, history and loop connection sit in one shared state, without locking.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Scheduled {
    double due;  // real seconds (Time::unscaledTime)
    HapticPreset preset;
    HapticPulse pulse;
    bool allowRumble;
};

struct HapticsState {
    bool initialised = false;
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    std::vector<Scheduled> scheduled;
    std::vector<Haptics::PlayedPulse> history;
    Connection stage;
};
HapticsState& H() {
    static HapticsState state;
    return state;
}

void OpenDevices() {
    auto& h = H();
    if (h.initialised) return;
    // Set before the search, so a machine without devices is searched once and not on every Play.
    // A device plugged in later is found only after Shutdown clears the flag.
    h.initialised = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics() && !h.haptic; ++i) {
            SDL_Haptic* device = SDL_HapticOpen(i);
            // A device is kept only if its rumble effect also initialises; otherwise it is closed
            // here, so its handle does not leak, and the loop tries the next one.
            if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
                h.haptic = device;
            else if (device)
                SDL_HapticClose(device);
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks() && !h.controller; ++i)
            if (SDL_IsGameController(i)) h.controller = SDL_GameControllerOpen(i);
    }
}

void PlayPulse(HapticPreset preset, const HapticPulse& pulse, bool allowRumble) {
    auto& h = H();
    const float strength = std::clamp(pulse.strength, 0.f, 1.f);
    const Uint32 ms = static_cast<Uint32>(std::max(1, pulse.durationMs));
    // Stays "log" unless a device call succeeds; a failed haptic call can still fall through to
    // the controller.
    std::string output = "log";
    if (h.haptic && SDL_HapticRumblePlay(h.haptic, strength, ms) == 0) {
        output = "haptic";
    } else if (allowRumble && h.controller) {
        // Maps 0..1 onto the full 16-bit motor range: 0.5 gives 32767.5, rounded to 32768, and 1
        // gives 65535. The clamp above keeps the cast in range.
        const Uint16 level = static_cast<Uint16>(std::lround(strength * 65535.f));
        if (SDL_GameControllerRumble(h.controller, level, level, ms) == 0) output = "rumble";
    }
    h.history.push_back({preset, pulse, output});
}

void RunScheduled() {
    auto& h = H();
    const double now = Time::unscaledTime();
    // Copy the due pulses out first: playing one never schedules more, but keep it simple.
    std::vector<Scheduled> due;
    std::erase_if(h.scheduled, [&](const Scheduled& s) {
        // Pulses not yet due stay queued. After a slow frame several may be due, and they all play
        // in this one pass.
        if (s.due > now + Time::kEpsilon) return false;
        due.push_back(s);
        return true;
    });
    for (const Scheduled& s : due) PlayPulse(s.preset, s.pulse, s.allowRumble);
}

}  // namespace

const std::vector<HapticPulse>& Haptics::Pattern(HapticPreset preset) {
    // Light taps for feedback, firmer and longer ones for events; two or three pulses for outcomes.
    static const std::vector<HapticPulse> kPatterns[] = {
        {{0.f, 0.3f, 10}},                                      // Selection
        {{0.f, 0.5f, 25}, {0.12f, 0.8f, 35}},                   // Success
        {{0.f, 0.8f, 35}, {0.15f, 0.5f, 25}},                   // Warning
        {{0.f, 0.6f, 30}, {0.1f, 0.6f, 30}, {0.2f, 0.9f, 45}},  // Failure
        {{0.f, 0.35f, 15}},                                     // LightImpact
        {{0.f, 0.6f, 25}},                                      // MediumImpact
        {{0.f, 1.f, 35}},                                       // HeavyImpact
        {{0.f, 0.9f, 12}},                                      // RigidImpact
        {{0.f, 0.45f, 30}},                                     // SoftImpact
    };
    const auto i = static_cast<size_t>(preset);
    // The enum value is the row index, so the table must keep the enum's order. A value past the
    // end gets Selection's single tap.
    return kPatterns[i < std::size(kPatterns) ? i : 0];
}

const char* Haptics::PresetName(HapticPreset preset) {
    static const char* const kNames[] = {"Selection",   "Success",     "Warning",
                                         "Failure",     "LightImpact", "MediumImpact",
                                         "HeavyImpact", "RigidImpact", "SoftImpact"};
    const auto i = static_cast<size_t>(preset);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

void Haptics::Play(HapticPreset preset, bool allowFallbackVibration, bool allowGamepadRumble) {
    (void)allowFallbackVibration;  // SDL's rumble always has strength control (see the header)
    auto& h = H();
    OpenDevices();
    // Reused while connected, so repeated calls do not register the system again.
    if (!h.stage.IsConnected())
        h.stage = FrameLoop::Get().AddSystem(LoopStage::Input, SystemOrder::Haptics, [] { RunScheduled(); });
    if (!h.haptic && !(allowGamepadRumble && h.controller))
        Log::Info("Haptics: {} (no vibration device)", PresetName(preset));

    // One clock reading serves the whole pattern: Failure played at 10.0 s starts its first pulse
    // now and queues the others for about 10.1 and 10.2.
    const double now = Time::unscaledTime();
    for (const HapticPulse& pulse : Pattern(preset)) {
        if (pulse.delay <= 0.f)
            PlayPulse(preset, pulse, allowGamepadRumble);
        else
            h.scheduled.push_back({now + pulse.delay, preset, pulse, allowGamepadRumble});
    }
}

bool Haptics::isSupported() {
    OpenDevices();
    return H().haptic || H().controller;
}

const std::vector<Haptics::PlayedPulse>& Haptics::history() {
    return H().history;
}
void Haptics::ClearHistory() {
    H().history.clear();
}

void Haptics::Shutdown() {
    auto& h = H();
    h.scheduled.clear();
    // Handles are closed before their subsystems quit, then nulled so a later Play can search
    // afresh.
    if (h.haptic) SDL_HapticClose(h.haptic);
    if (h.controller) SDL_GameControllerClose(h.controller);
    h.haptic = nullptr;
    h.controller = nullptr;
    if (h.initialised) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    h.initialised = false;
}

}  // namespace engine
