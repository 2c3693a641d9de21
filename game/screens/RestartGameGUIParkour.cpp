#include "game/screens/RestartGameGUIParkour.h"

#include "game/screens/ScreenOrder.h"

void RestartGameGUIParkour::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (engine::ui::Button* b = restartGameButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnRestart(); });
}

void RestartGameGUIParkour::OnRestart() {
    Close();
    // Then AudioManager::ChangeBGMusic(AppManagerW's bgSound) and GameplayManagerW::RestartGame,
    // once the application and gameplay managers are part of the game.
}
