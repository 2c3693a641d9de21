#include "game/collection/LockedFeatureData.h"

#include "toolkit/Datas/PrefsExtension.h"

using OrvikExtension::PrefsExtension;

bool LockedFeatureData::IsUnlocked() const {
    return PrefsExtension::GetBool(UNLOCK_KEY(), DefaultUnlocked);
}
void LockedFeatureData::SetIsUnlocked(bool value) {
    PrefsExtension::SetBool(UNLOCK_KEY(), value);
}
bool LockedFeatureData::IsOwned() const {
    return PrefsExtension::GetBool(OWN_KEY(), DefaultOwned);
}
void LockedFeatureData::SetIsOwned(bool value) {
    PrefsExtension::SetBool(OWN_KEY(), value);
}

void LockedFeatureData::Unlock() {
    SetIsUnlocked(true);
    OnUnlocked.Invoke(ID);
}

void LockedFeatureData::Lock() {
    SetIsUnlocked(DefaultUnlocked);
}

void LockedFeatureData::Own() {
    // Content may chain records into a cycle (A owns B, B owns A); each record is owned once per
    // chain instead of recursing without end.
    if (owning_) return;
    owning_ = true;
    if (!IsUnlocked()) Unlock();
    for (const auto& feature : FeaturesToUnlock)
        if (feature) feature->Unlock();
    for (const auto& feature : FeaturesToOwn)
        if (feature) feature->Own();
    SetIsOwned(true);
    owning_ = false;
    OnOwned.Invoke(ID);
}
