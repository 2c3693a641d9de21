#pragma once
// The settings popup, opened from the HUD's pause button: camera sliders, sound and vibration
// switches, a restart button and, in development builds, the stage-jump panel. A plain popup
// that pauses play through the toolkit manager: it holds one pause while open, however often
// it is opened, and releases it when it closes.
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "toolkit/GUI/BasePopupGUI.h"

class SettingGUIC2 : public OrvikExtension::GUI::BasePopupGUI {
public:
    engine::WeakRef<engine::ui::Button> restartGameButton;

    void SetUp() override;
    void Open() override;
    void Close() override;
    /// This popup holds one of the toolkit manager's pauses now.
    bool HoldsPause() const { return holdsPause_; }

private:
    /// Closes this popup (releasing its pause), then opens the restart popup, which pauses
    /// again until it is answered.
    void OnRestart();
    bool holdsPause_ = false;
};
