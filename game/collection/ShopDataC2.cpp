/*
 * Routes a shop record's use through its owning list, and extends owning with a log entry and
 * immediate use.
 */
#include "game/collection/ShopDataC2.h"

#include "engine/core/Log.h"
#include "game/collection/ListShopDataW.h"
#include "services/analytics/FirebaseLogger.h"

void ShopDataC2::Use() {
    if (!Manager) {
        // Content without the back reference (the validator reports it too): say which record.
        engine::Log::Error("shop record '{}' names no Manager list; it cannot be put in use", ID);
        return;
    }
    Manager->Use(this);
}

bool ShopDataC2::IsUsing() const {
    return Manager && Manager->UsingID() == ID;
}

void ShopDataC2::Own() {
    // The base guard stops only its own recursion; without this one, a looping chain would log and
    // use the record again.
    if (owningShop_) return;
    owningShop_ = true;
    LockedFeatureData::Own();
    owningShop_ = false;
    if (auto* logger = API::LogEvent::FirebaseLogger::Ins()) logger->LogEvent("own", {"id", ID});
    Use();
}
