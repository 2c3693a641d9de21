/*
 * Shows a land's record together with the play time as it stands when SetLand is called, and
 * credits the coin from OnOpened. The time is written once and does not run on while the popup is
 * open.
 */
#include "game/screens/NewLandGUIParkour.h"

#include "game/screens/ScreenOrder.h"
#include "game/screens/TimeDisplayC2.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManagerW.h"

void NewLandGUIParkour::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    // Its close buttons close it; so does the next world's load, so it never holds the game
    // stopped past the world it announced.
    listeners() += StageManagerW::OnUpdateLoadingProgress.Subscribe([this](float) {
        // Progress may be reported several times in one load; the check skips the reports that
        // come while the popup is not pausing the game.
        if (isPaused) Close();
    });
}

void NewLandGUIParkour::SetLand(const StageData* land) {
    // The pointer is kept without ownership, so the record must outlive its use here. A null land
    // leaves the previous picture and name in place, but the time is still refreshed.
    data = land;
    if (land) {
        if (engine::ui::Image* image = avatarImage.Get()) image->sprite = land->Avatar;
        if (engine::ui::Text* text = nameText.Get()) text->text = land->Name;
    }
    const GameplayManagerW* gameplay = GameplayManagerW::Ins();
    ShowTotalTime(gameplay ? gameplay->PlayTime() : 0.f);
}

void NewLandGUIParkour::OnOpened() {
    BasePauseGUI::OnOpened();
    if (DataManagerW* coins = DataManagerW::Ins()) coins->GetCoin(1, 1);
}

void NewLandGUIParkour::ShowTotalTime(float seconds) {
    if (engine::ui::Text* text = timeText.Get()) text->text = "Total time: " + TimeDisplayC2::Format(seconds);
}
