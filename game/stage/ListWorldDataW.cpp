/*
 * Answers questions about the course by walking worlds and their stages in list order, with no
 * cached index or total. Empty entries are skipped everywhere and take no number, so GetIndex,
 * GetStage and GetTotalStage agree on the numbering. Most failed lookups fall back to the start of
 * the course, so a result alone does not prove a match.
 */
#include "game/stage/ListWorldDataW.h"

#include "engine/platform/Prefs.h"
#include "game/stage/PrefKeysC2.h"

std::string ListWorldDataW::SelectedWorldID() const {
    return engine::Prefs::GetString(PrefKeysC2::SELECTED_WORLD_ID, "");
}

void ListWorldDataW::SetSelectedWorldID(std::string_view id) {
    engine::Prefs::SetString(PrefKeysC2::SELECTED_WORLD_ID, id);
}

std::shared_ptr<WorldDataW> ListWorldDataW::FirstWorld() const {
    for (const auto& world : Datas)
        if (world) return world;
    return nullptr;
}

StageData* ListWorldDataW::FirstLand() const {
    // Only the first loaded world is searched: if it has no stages the result is null, even when a
    // later world has some.
    const std::shared_ptr<WorldDataW> world = FirstWorld();
    if (!world) return nullptr;
    for (const auto& stage : world->Datas)
        if (stage) return stage.get();
    return nullptr;
}

std::shared_ptr<WorldDataW> ListWorldDataW::FindWorld(std::string_view landId) const {
    for (const auto& world : Datas)
        if (world && world->Has(landId)) return world;
    // An unknown id also yields a world; call Has on the result where the difference matters.
    return FirstWorld();
}

void ListWorldDataW::ResetDatas() {
    SetSelectedWorldID("");
    for (const auto& world : Datas) {
        if (!world) continue;
        // Goes back to each stage's DefaultUnlocked and not simply to locked, so stages open by
        // default stay open.
        for (const auto& stage : world->Datas)
            if (stage) stage->SetIsUnlocked(stage->DefaultUnlocked);
    }
}

StageData* ListWorldDataW::GetLastUnlockedStage() const {
    // Walks the worlds from the end, so the first hit is the latest in global order and earlier
    // worlds need no look.
    for (auto it = Datas.rbegin(); it != Datas.rend(); ++it)
        if (*it)
            if (StageData* stage = (*it)->GetLastUnlockedStage()) return stage;
    return FirstLand();
}

int ListWorldDataW::GetLastUnlockedStageIndex() const {
    const StageData* stage = GetLastUnlockedStage();
    return stage ? GetIndex(stage->ID) : 0;
}

int ListWorldDataW::GetIndex(std::string_view stageID) const {
    int index = 0;
    for (const auto& world : Datas) {
        if (!world) continue;
        for (const auto& stage : world->Datas) {
            if (!stage) continue;
            if (stage->HasSameID(stageID)) return index;
            // Counted after the comparison and across worlds: with worlds of 2 and 3 stages, the
            // second world's first stage has index 2.
            ++index;
        }
    }
    // The same value as for the very first stage, so 0 can also mean an unknown id.
    return 0;
}

// The reverse of GetIndex; both loops must skip the same entries, or SkipStage would land on the
// wrong stage. A negative index matches nothing and gives the first land.
StageData* ListWorldDataW::GetStage(int stageIndex) const {
    int index = 0;
    for (const auto& world : Datas) {
        if (!world) continue;
        for (const auto& stage : world->Datas) {
            if (!stage) continue;
            if (index == stageIndex) return stage.get();
            ++index;
        }
    }
    return FirstLand();
}

int ListWorldDataW::GetTotalStage() const {
    int total = 0;
    for (const auto& world : Datas)
        if (world)
            for (const auto& stage : world->Datas) total += stage ? 1 : 0;
    return total;
}
