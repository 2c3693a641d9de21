#include "game/screens/StageProgressUI.h"

#include <algorithm>
#include "engine/core/Format.h"

void StageProgressUI::Start() {
    // The last unlocked stage among all worlds and CheckPointC2::OnUnlockStage are read here
    // once the stage manager is part of the game.
}

void StageProgressUI::Show(int index, int total) {
    total = std::max(total, 0);
    const int reached = total > 0 ? std::clamp(index + 1, 1, total) : 0;
    if (engine::ui::Text* text = percentText.Get())
        text->text = engine::Format("Stage {}/{}", reached, total);
    if (engine::ui::Image* fill = progressFill.Get())
        fill->SetFillAmount(total > 0 ? static_cast<float>(reached) / static_cast<float>(total) : 0.f);
}
