/*
 * Hands the data manager's skin records to the cell list on each opening, after the base popup has
 * opened. The event is logged before the data is checked, so an opening with nothing to show is
 * counted too.
 */
#include "game/screens/SkinGUIC2.h"

#include "engine/core/Log.h"
#include "game/collection/ListShopDataW.h"
#include "game/screens/ScreenOrder.h"
#include "game/screens/SelectSkinListC2.h"
#include "game/stage/DataManagerW.h"
#include "services/analytics/FirebaseLogger.h"

void SkinGUIC2::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
}

void SkinGUIC2::Open() {
    BasePauseGUI::Open();
    if (auto* logger = API::LogEvent::FirebaseLogger::Ins()) logger->LogEvent("show_select_skin");
    SelectSkinListC2* cells = list.Get();
    const DataManagerW* data = DataManagerW::Ins();
    if (!cells || !data || !data->ShopSkins()) {
        engine::Log::Error("SkinGUIC2: no list or no skins to show");
        return;
    }
    cells->Display(data->ShopSkins()->Datas);
}
