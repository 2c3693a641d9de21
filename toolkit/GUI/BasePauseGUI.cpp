/*
 * Ties the manager's pause to Open and Close, so this popup's hold ends with the Close call,
 * without waiting for OnClosed.
 */
#include "toolkit/GUI/BasePauseGUI.h"

#include "toolkit/Common/OrvikEManager.h"

namespace OrvikExtension::GUI {

void BasePauseGUI::Open() {
    BasePopupGUI::Open();
    if (isPaused) return;
    isPaused = true;
    OrvikEManager::Ins()->Pause();
}

void BasePauseGUI::Close() {
    BasePopupGUI::Close();
    if (!isPaused) return;
    isPaused = false;
    OrvikEManager::Ins()->UnPause();
}

}  // namespace OrvikExtension::GUI
