#pragma once
// Everything the player can gain for good (stages, skins, hats): a record with two stored flags.
// Unlocked means available (a stage reached, a skin whose progress is full); owned means the
// player has it. Owning a record also unlocks FeaturesToUnlock and owns FeaturesToOwn.
//
// Stored (bools as int 1/0, true only when the stored int is 1):
//   "FEATURE_UNLOCKED_" + ID   default DefaultUnlocked
//   "FEATURE_OWNED_" + ID      default DefaultOwned
// The unlocked key is shared by stages, skins and hats, so ids must be unique across the three
// (the content validator checks it).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/stage/BaseData.h"

class LockedFeatureData : public BaseData {
public:
    static constexpr const char* kUnlockPrefix = "FEATURE_UNLOCKED_";
    static constexpr const char* kOwnPrefix = "FEATURE_OWNED_";

    /// Unlocked while nothing is stored.
    bool DefaultUnlocked = false;
    /// Owned while nothing is stored.
    bool DefaultOwned = false;
    /// Unlocked when this record is owned, in order.
    std::vector<std::shared_ptr<LockedFeatureData>> FeaturesToUnlock;
    /// Owned when this record is owned, in order.
    std::vector<std::shared_ptr<LockedFeatureData>> FeaturesToOwn;

    /// Raised with the id after a record becomes owned.
    inline static engine::Event<std::string> OnOwned;
    /// Raised with the id after a record is unlocked (also when it already was).
    inline static engine::Event<std::string> OnUnlocked;

    std::string UNLOCK_KEY() const { return kUnlockPrefix + ID; }
    std::string OWN_KEY() const { return kOwnPrefix + ID; }

    bool IsUnlocked() const;
    /// Writes the stored flag directly (no event).
    void SetIsUnlocked(bool value);
    bool IsOwned() const;
    void SetIsOwned(bool value);

    /// Stores unlocked = true, then raises OnUnlocked(ID).
    void Unlock();
    /// Stores unlocked = DefaultUnlocked.
    void Lock();
    /// Unlocks this record if needed, unlocks FeaturesToUnlock and owns FeaturesToOwn (through
    /// Own, so shop records there are put in use too), then stores owned = true and raises OnOwned.
    virtual void Own();

private:
    bool owning_ = false;  // inside Own (guards cyclic chains)
};
