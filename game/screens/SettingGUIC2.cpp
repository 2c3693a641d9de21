#include "game/screens/SettingGUIC2.h"

#include "game/screens/RestartGameGUIParkour.h"
#include "game/screens/ScreenOrder.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/GUI/GUIController.h"

void SettingGUIC2::SetUp() {
    BasePopupGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (engine::ui::Button* b = restartGameButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnRestart(); });
}

void SettingGUIC2::Open() {
    BasePopupGUI::Open();
    // One pause per open popup: a second Open while open must not stack another, or closing
    // would leave the game stopped.
    if (holdsPause_) return;
    holdsPause_ = true;
    OrvikExtension::OrvikEManager::Ins()->Pause();
}

void SettingGUIC2::Close() {
    BasePopupGUI::Close();
    if (!holdsPause_) return;
    holdsPause_ = false;
    OrvikExtension::OrvikEManager::Ins()->UnPause();
}

void SettingGUIC2::OnRestart() {
    Close();
    OrvikExtension::GUI::GUIController::Ins()->Open<RestartGameGUIParkour>();
}
