/*
 * Plays haptic presets through one shared helper. The soft and medium calls ask CanVibrate each
 * time, so a changed setting counts from the next impulse.
 */
#include "toolkit/Audio/Vibrator.h"

#include "toolkit/Datas/PlayerDatas.h"

namespace OrvikExtension {

namespace {
void PlayPreset(engine::HapticPreset preset) {
    engine::Haptics::Play(preset, /*allowFallbackVibration=*/false, /*allowGamepadRumble=*/true);
}
}  // namespace

void Vibrator::SoftVibrate() {
    if (PlayerDatas::CanVibrate()) PlayPreset(engine::HapticPreset::SoftImpact);
}

void Vibrator::MediumVibrate() {
    if (PlayerDatas::CanVibrate()) PlayPreset(engine::HapticPreset::MediumImpact);
}

// A caller that must respect the player's choice has to check CanVibrate first.
void Vibrator::Vibrate(engine::HapticPreset type) {
    PlayPreset(type);
}

}  // namespace OrvikExtension
