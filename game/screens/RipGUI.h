#pragma once
// The death popup, opened a second after the character dies. It offers a replay from the
// checkpoint (through the gameplay manager's interstitial "replay_Stage"), a revive where the
// character fell ("revive_" + stage ID) or a skip to the next stage ("skip_Stage_" + stage ID),
// the last two after a rewarded ad; an ad that was not watched to the end leaves the popup open
// and the character dead. The stage is always the last unlocked one.
#include <string>

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "toolkit/GUI/BasePauseGUI.h"

class RipGUI : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<engine::ui::Button> replayButton;
    engine::WeakRef<engine::ui::Button> skipButton;
    engine::WeakRef<engine::ui::Button> reviveButton;

    void SetUp() override;
    /// Shows the revive button when the character can be revived, the skip button otherwise;
    /// the replay button stays as the template has it.
    void SetUp(bool canRevive);

    /// The stage in question: always the last unlocked one ("" without stage data).
    static std::string StageID();

private:
    void OnReplay();
    void OnRevive();
    void OnSkip();
};
