#pragma once
// The restart popup: asks before the game starts over. Opened by the restart trigger (closed
// again when the character leaves it) and by the settings' restart button. Its restart button
// closes it, puts the application's background music back and restarts the game.
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "toolkit/GUI/BasePauseGUI.h"

class RestartGameGUIParkour : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<engine::ui::Button> restartGameButton;

    void SetUp() override;

private:
    void OnRestart();
};
