#pragma once
// Short haptic impulses when the player allows vibration (PlayerDatas::CanVibrate, the
// "can_vibrate" switch of the settings screen). Each impulse asks the platform's haptics for a
// preset without the plain-vibration fallback and with gamepad rumble allowed; the platform
// times the later pulses of a preset itself, in real time.
#include "engine/platform/Haptics.h"

namespace OrvikExtension {

class Vibrator {
public:
    /// The soft-impact preset, if vibration is on (the character's death, a checkpoint).
    static void SoftVibrate();
    /// The medium-impact preset, if vibration is on.
    static void MediumVibrate();
    /// The given preset, whatever the switch says. (No device-support argument: the platform
    /// finds the device itself and only logs an impulse it cannot play.)
    static void Vibrate(engine::HapticPreset type);
};

}  // namespace OrvikExtension
