#pragma once
// The stage reached and its share of all stages of all worlds, on the HUD: "Stage 3/40" and a
// bar filled to 3/40. Shown when it starts and again whenever a checkpoint unlocks a stage.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StageProgressUI : public engine::Component {
public:
    engine::WeakRef<engine::ui::Text> percentText;
    engine::WeakRef<engine::ui::Image> progressFill;

    void Start() override;
    /// Shows stage `index` (from 0) of `total`. With no stages the text shows 0/0 and the bar
    /// stays empty.
    void Show(int index, int total);
    /// Shows the last unlocked stage of the data manager's worlds (nothing without them).
    void Refresh();
};
