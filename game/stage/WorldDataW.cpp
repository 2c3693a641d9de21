/*
 * Searches a world's stages from the back, skipping empty entries, so the first unlocked one found
 * is the last in order.
 */
#include "game/stage/WorldDataW.h"

StageData* WorldDataW::GetLastUnlockedStage() const {
    for (auto it = Datas.rbegin(); it != Datas.rend(); ++it)
        if (*it && (*it)->IsUnlocked()) return it->get();
    return nullptr;
}
