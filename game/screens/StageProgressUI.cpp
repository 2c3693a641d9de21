/*
 * Turns the zero-based index of the last unlocked stage into a count from 1, shown as text and as
 * a bar share.
 */
#include "game/screens/StageProgressUI.h"

#include <algorithm>
#include "engine/core/Format.h"
#include "game/stage/CheckPointC2.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/ListWorldDataW.h"

void StageProgressUI::Start() {
    Refresh();
    listeners() += CheckPointC2::OnUnlockStage.Subscribe([this](StageData*) { Refresh(); });
}

void StageProgressUI::Refresh() {
    DataManagerW* data = DataManagerW::Ins();
    const ListWorldDataW* worlds = data ? data->Worlds().get() : nullptr;
    if (!worlds) return;
    Show(worlds->GetLastUnlockedStageIndex(), worlds->GetTotalStage());
}

void StageProgressUI::Show(int index, int total) {
    total = std::max(total, 0);
    // Index 2 of 40 gives 3 and a fill of 0.075; index -1 gives 1, and 50 gives 40. Zero stages
    // are handled apart, because std::clamp requires its low bound not to exceed the high one.
    const int reached = total > 0 ? std::clamp(index + 1, 1, total) : 0;
    if (engine::ui::Text* text = percentText.Get())
        text->text = engine::Format("Stage {}/{}", reached, total);
    if (engine::ui::Image* fill = progressFill.Get())
        fill->SetFillAmount(total > 0 ? static_cast<float>(reached) / static_cast<float>(total) : 0.f);
}
