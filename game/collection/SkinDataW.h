#pragma once
// A character skin.
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/collection/ShopDataC2.h"

class SkinDataW : public ShopDataC2 {
public:
    /// The character model template worn with this skin (its root carries CharacterModelW).
    engine::AssetRef<engine::GameObject> ModelPrefab;
    /// Progress steps that unlock the skin.
    int TotalUnlockProgress = 1;

    /// Stored unlock progress ("get_skin_progress_" + ID, int, default 0); the stage-clear
    /// screen advances it.
    static constexpr const char* kProgressPrefix = "get_skin_progress_";
    std::string PROGRESS_KEY() const { return kProgressPrefix + ID; }
    int UnlockProgress() const { return engine::Prefs::GetInt(PROGRESS_KEY(), 0); }
    void SetUnlockProgress(int value) { engine::Prefs::SetInt(PROGRESS_KEY(), value); }
    /// Progress / TotalUnlockProgress (1 for a skin that needs no steps).
    float UnlockPercent() const {
        return TotalUnlockProgress > 0
                   ? static_cast<float>(UnlockProgress()) / static_cast<float>(TotalUnlockProgress)
                   : 1.f;
    }
    bool CanUnlock() const { return UnlockProgress() >= TotalUnlockProgress; }
};
