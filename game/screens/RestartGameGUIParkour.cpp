/*
 * Lets one button close the popup, switch the music and restart the game, in that order.
 */
#include "game/screens/RestartGameGUIParkour.h"

#include "game/screens/ScreenOrder.h"
#include "game/stage/AppManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "toolkit/Audio/AudioManager.h"

void RestartGameGUIParkour::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (engine::ui::Button* b = restartGameButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnRestart(); });
}

void RestartGameGUIParkour::OnRestart() {
    Close();
    auto* audio = OrvikExtension::Audio::AudioManager::Ins();
    // The music needs both managers, but the restart below does not depend on either of them.
    if (AppManagerW* app = AppManagerW::Ins(); audio && app) audio->ChangeBGMusic(app->bgSound, false);
    if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) gameplay->RestartGame();
}
