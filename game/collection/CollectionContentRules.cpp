/*
 * Adds one content rule that checks collection records by their type and reports errors. Ownership
 * chains must not lead back to their start, shop records must name the list that holds them, and
 * limited inventories need usable numbers. Files that are not records, or have no loaded asset,
 * are passed over.
 */
#include "game/collection/CollectionContentRules.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentValidator.h"
#include "engine/core/Format.h"
#include "game/collection/LimitedInventory.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/LockedFeatureData.h"

namespace {

using engine::ContentFile;
using engine::ContentValidator;

/// The ids along a FeaturesToOwn path from `from` back to `root`, or empty when none leads
/// back. Depth-first over records not yet seen, so a shared follow-up is walked once.
bool FindOwnCycle(const LockedFeatureData* root, const LockedFeatureData* from,
                  std::vector<const LockedFeatureData*>& seen, std::vector<std::string>& path) {
    for (const auto& next : from->FeaturesToOwn) {
        if (!next) continue;
        // Tested before the seen list, which already contains root: the other way round, root
        // would be skipped as visited and no cycle found.
        if (next.get() == root) {
            path.push_back(next->ID);
            return true;
        }
        bool visited = false;
        for (const LockedFeatureData* s : seen) visited = visited || s == next.get();
        if (visited) continue;
        // Marked before the recursion, so a loop that does not pass through root still ends.
        seen.push_back(next.get());
        path.push_back(next->ID);
        if (FindOwnCycle(root, next.get(), seen, path)) return true;
        // A dead end leaves the path but stays in seen, so the path holds only ids that lead back.
        path.pop_back();
    }
    return false;
}

void CheckOwnChain(const LockedFeatureData& record, ContentValidator::Report& report) {
    std::vector<const LockedFeatureData*> seen{&record};
    std::vector<std::string> path{record.ID};
    // Only loops through this record count. If A owns B, and B and C own each other, A reports
    // nothing; B reports "B -> C -> B".
    if (!FindOwnCycle(&record, &record, seen, path)) return;
    std::string chain;
    for (const std::string& id : path) chain += (chain.empty() ? "" : " -> ") + id;
    report.Error("FeaturesToOwn", engine::Format("owning '{}' leads back to it ({})", record.ID, chain));
}

void CheckShopList(const ListShopDataW& list, ContentValidator::Report& report) {
    for (size_t i = 0; i < list.Datas.size(); ++i) {
        const ShopDataC2* data = list.Datas[i].get();
        // Empty entries are skipped; the Manager must be this very list object, not one with an
        // equal ID.
        if (!data || data->Manager == &list) continue;
        report.Error(engine::Format("Datas[{}]", i),
                     data->Manager
                         ? engine::Format("record '{}' names another list ('{}') as its Manager", data->ID,
                                          data->Manager->ID)
                         : engine::Format("record '{}' names no Manager; it must name this list", data->ID));
    }
}

void CheckLimitedInventory(const LimitedInventory& inventory, ContentValidator::Report& report) {
    if (inventory.TimeRefill <= 0)
        report.Error("TimeRefill",
                     engine::Format("must be above 0 seconds (it is {})", inventory.TimeRefill));
    // Unlike TimeRefill, 0 is accepted here.
    if (inventory.MaxQuantity < 0)
        report.Error("MaxQuantity", engine::Format("must be 0 or more (it is {})", inventory.MaxQuantity));
}

}  // namespace

void AddCollectionContentRules() {
    // Registering twice must not add the checks twice.
    static bool added = false;
    if (added) return;
    added = true;
    ContentValidator::AddRule([](const ContentFile& file, ContentValidator::Report& report) {
        if (file.kind != ContentFile::Kind::Record || !file.asset) return;
        // The casts give null for other types, and the three tests are independent, so a record
        // gets every check that fits it.
        if (auto* record = dynamic_cast<const LockedFeatureData*>(file.asset.get()))
            CheckOwnChain(*record, report);
        if (auto* list = dynamic_cast<const ListShopDataW*>(file.asset.get())) CheckShopList(*list, report);
        if (auto* inventory = dynamic_cast<const LimitedInventory*>(file.asset.get()))
            CheckLimitedInventory(*inventory, report);
    });
}
