#pragma once
// One world: its ordered stage list and its look.
#include <memory>

#include "game/stage/ListBaseData.h"
#include "game/stage/StageData.h"
#include "game/stage/ThemeConfig.h"

class WorldDataW : public ListBaseData<StageData> {
public:
    std::shared_ptr<ThemeConfig> Theme;

    /// The last stage in list order whose stored unlock flag is set; nullptr if none is.
    StageData* GetLastUnlockedStage() const;
};

/// A plain list of stages (kept for content that lists stages outside a world).
class ListStageData : public ListBaseData<StageData> {};
