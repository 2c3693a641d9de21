/*
 * Connects a settings switch to the player's vibration choice, which PlayerDatas reads and stores.
 */
#include "toolkit/Audio/VibrateToggler.h"

#include "toolkit/Datas/PlayerDatas.h"

namespace OrvikExtension::GUI {

bool VibrateToggler::StartState() {
    return PlayerDatas::CanVibrate();
}

void VibrateToggler::OnToggle(bool value) {
    PlayerDatas::SetCanVibrate(value);
}

}  // namespace OrvikExtension::GUI
