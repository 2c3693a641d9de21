#pragma once
// The new-land summary: the land's picture and name and the total play time; a coin when its
// opening animation has finished. It pauses play until its button closes it, and it closes by
// itself when the next world starts loading, so it can never hold the game stopped for good.
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/GUI/BasePauseGUI.h"

class StageData;

class NewLandGUIParkour : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<engine::ui::Image> avatarImage;
    engine::WeakRef<engine::ui::Text> nameText;
    engine::WeakRef<engine::ui::Text> timeText;
    /// The land shown.
    const StageData* data = nullptr;

    void SetUp() override;
    /// Shows the land's picture and name and the total play time.
    void SetLand(const StageData* land);
    /// A coin for the new land, once the opening animation has finished.
    void OnOpened() override;
    /// Shows "Total time: " and the play time as minutes and seconds.
    void ShowTotalTime(float seconds);
};
