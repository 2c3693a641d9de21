#pragma once
// Content checks of the collection records, run by `obby --validate` on every record file:
//   - owning a record must not lead back to itself through FeaturesToOwn (a cycle);
//   - every record of a shop list names that list as its Manager (the back reference the shop
//     cells and the item in use rely on);
//   - a limited inventory refills after more than 0 seconds and has a full count of 0 or more.
// Added once, from RegisterCollectionTypes.
void AddCollectionContentRules();
