#pragma once
// The world list: every world in game order, and the lookups over the whole course. The global
// stage order is the worlds in list order and, within each, its stages in list order; the global
// index counts stages in that order from 0 without restarting at a world boundary.
//
// The player's current stage is not stored as an index: it is the unlocked stage that comes last
// in global order (GetLastUnlockedStage), even when an earlier stage is still locked.
#include <memory>
#include <string>
#include <string_view>

#include "game/stage/ListBaseData.h"
#include "game/stage/WorldDataW.h"

class ListWorldDataW : public ListBaseData<WorldDataW> {
public:
    /// Stored id of a chosen world ("selected_world_id", default empty).
    std::string SelectedWorldID() const;
    void SetSelectedWorldID(std::string_view id);
    bool IsSelectedWorld() const { return !SelectedWorldID().empty(); }

    /// The first world, or nullptr when the list is empty.
    std::shared_ptr<WorldDataW> FirstWorld() const;
    /// The first stage of the first world, or nullptr when there is none.
    StageData* FirstLand() const;
    /// The first world holding a stage with that id; the first world when none does.
    std::shared_ptr<WorldDataW> FindWorld(std::string_view landId) const;

    /// Clears all stage progress: the selected world, and every stage's flag back to its default.
    void ResetDatas();

    /// The current stage: the last unlocked stage over all worlds; FirstLand() when none is.
    StageData* GetLastUnlockedStage() const;
    int GetLastUnlockedStageIndex() const;
    /// Global index of that stage; 0 when no stage has the id.
    int GetIndex(std::string_view stageID) const;
    /// The stage at that global index; FirstLand() when the index is out of range.
    StageData* GetStage(int stageIndex) const;
    /// Stages of all worlds.
    int GetTotalStage() const;
};
