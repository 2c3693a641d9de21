// Unlockable items (skin progress, the lists' locked and ownable records), counted inventories
// with their events, refills on the calendar clock and bundles of amounts, the two inventory
// bars, and the content rules of these records.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Prefs.h"
#include "game/collection/InventoryData.h"
#include "game/collection/LimitedInventory.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/ShopDataExtension.h"
#include "game/collection/SkinDataW.h"
#include "game/collection/TemporaryInventory.h"
#include "tests/toolkit/base/ToolkitTestSupport.h"

namespace {

using engine::Prefs;

// Checks the collection records against the preference store, then the validator's rules for the
// same records written as JSON. A record built in memory finds its saved values through keys made
// from its ID, so two records with one ID share a count or a progress. The record tests set a
// stored state, call one operation and read back the record, the store and the events it raised.
// Refused operations leave their text in `errors`, which the tests count. The rules fixture
// further down adds a content folder on disk and reads the same `errors` after a validator run.
class CollectionTest : public OrvikExtension::test::ToolkitTest {
protected:
    template <class T>
    static std::shared_ptr<T> Record(const std::string& id) {
        // Only the ID is set; the other fields keep their defaults until the test fills them in. A
        // second record with the same ID is a new object over the same stored values.
        auto record = std::make_shared<T>();
        record->ID = id;
        return record;
    }
    /// A change log of OnChangeQuantity: "<id> add" or "<id> use".
    std::vector<std::string> changes;
    // The event belongs to the class, not to one inventory, so changes of all inventories land in
    // one log, told apart by ID. Declared after `changes`, the connection is destroyed before the
    // vector its callback writes to.
    engine::Connection changeLog =
        InventoryData::OnChangeQuantity.Subscribe([this](InventoryData* inventory, bool isAdd) {
            changes.push_back(inventory->ID + (isAdd ? " add" : " use"));
        });
};

TEST_F(CollectionTest, SkinProgressIsAShareOfItsTotalAndATotalOfZeroIsComplete) {
    struct Case {
        int total, stored;
        float percent;
        bool canUnlock;
    };
    // 2 of 4 gives 0.5, and 6 of 4 gives 1.5 because the share is not capped at 1. A negative
    // total counts as complete just like zero.
    const Case cases[] = {
        {4, 0, 0.f, false}, {4, 2, 0.5f, false}, {4, 4, 1.f, true},
        {4, 6, 1.5f, true}, {0, 0, 1.f, true},  // nothing to earn: complete, not 0/0
        {-2, 0, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << "/" << c.total);
        // Every round reuses the ID "skin", so the value stored by the round before is still there
        // until SetUnlockProgress overwrites it.
        auto skin = Record<SkinDataW>("skin");
        skin->TotalUnlockProgress = c.total;
        skin->SetUnlockProgress(c.stored);
        EXPECT_EQ(Prefs::GetInt("get_skin_progress_skin"), c.stored);
        EXPECT_FLOAT_EQ(skin->UnlockPercent(), c.percent);
        EXPECT_EQ(skin->CanUnlock(), c.canUnlock);
    }
    EXPECT_EQ(Record<SkinDataW>("fresh")->UnlockProgress(), 0) << "nothing stored";
}

TEST_F(CollectionTest, ShopListsFindTheirLockedAndOwnableRecords) {
    auto list = Record<ListShopDataW>("skins");
    // a: unlocked and owned; b: unlocked only; c: locked; d: unlocked only.
    for (const char* id : {"a", "b", "c", "d"}) {
        auto skin = Record<SkinDataW>(id);
        skin->Manager = list.get();
        list->Datas.push_back(skin);
    }
    list->Datas[0]->Own();
    list->Datas[1]->Unlock();
    // DefaultUnlocked makes a record count as unlocked without a call to Unlock.
    list->Datas[3]->DefaultUnlocked = true;
    EXPECT_EQ(list->LockedSkin(), list->Datas[2].get());
    // Only records that are unlocked and not yet owned qualify: a drops out as owned, c as locked.
    EXPECT_EQ(list->GetCanOwnSkins(), (std::vector<ShopDataC2*>{list->Datas[1].get(), list->Datas[3].get()}));
    // LockedDatas goes by ownership, not by the lock: b and d are in it although they are
    // unlocked, and only the owned a is left out.
    EXPECT_EQ(ShopDataExtension::LockedDatas(*list),
              (std::vector<ShopDataC2*>{list->Datas[1].get(), list->Datas[2].get(), list->Datas[3].get()}));
    list->Datas[2]->Unlock();
    EXPECT_EQ(list->LockedSkin(), nullptr) << "all unlocked";

    // Owning a shop item puts it in use, also when a chain loops back to it (once).
    std::vector<std::string> uses;
    // Subscribed after a was owned above, so the log holds only the uses caused by the chain
    // below.
    engine::Connection used = ListShopDataW::OnChangeUsing.Subscribe(
        [&](const std::string& listId, ShopDataC2* data) { uses.push_back(listId + ":" + data->ID); });
    // b leads to d and d leads back to b. Owning b handles d first, and the way back from d must
    // not use b a second time or recurse without end. As b is used last, it is the one left in
    // use.
    list->Datas[1]->FeaturesToOwn = {list->Datas[3]};
    list->Datas[3]->FeaturesToOwn = {list->Datas[1]};
    list->Datas[1]->Own();
    EXPECT_EQ(uses, (std::vector<std::string>{"skins:d", "skins:b"}))
        << "the chain's skin first, then this one";
    EXPECT_EQ(list->UsingID(), "b");
    EXPECT_TRUE(list->Datas[3]->IsOwned());
    list->Datas[3]->FeaturesToOwn.clear();  // the loop would keep both records alive past the test

    // A record without its list is refused with its name, never dereferenced.
    auto orphan = Record<SkinDataW>("orphan");
    orphan->Use();
    EXPECT_FALSE(orphan->IsUsing());
    // A count of exactly one also shows that nothing earlier in the test, the looped chain
    // included, wrote an error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'orphan'"), std::string::npos) << errors[0];
}

TEST_F(CollectionTest, CountsChangeThroughTheirOperationsAndSayWhichChanged) {
    auto gems = Record<InventoryData>("gems");
    gems->defaultQuantity = 3;
    EXPECT_EQ(gems->Quantity(), 3) << "nothing stored";
    // With nothing stored the addition starts from the default: 3 + 2 = 5, and from then on the
    // stored 5 counts.
    gems->AddQuantity(2);
    EXPECT_EQ(Prefs::GetInt("INVENTORY_QUANTITIESgems"), 5);
    EXPECT_FALSE(gems->TryConsume(6));
    EXPECT_EQ(gems->Quantity(), 5) << "too few: unchanged";
    // Consuming exactly what is there is allowed and leaves zero.
    EXPECT_TRUE(gems->TryConsume(5));
    EXPECT_EQ(gems->Quantity(), 0);
    gems->SetQuantity(7);
    gems->StoreQuantity(9);  // quiet
    // The three entries are the addition of 2, the consumption of 5 and the rise from 0 to 7 by
    // SetQuantity. The refused consumption of 6 and StoreQuantity leave no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"gems add", "gems use", "gems add"}));

    EXPECT_FALSE(gems->TryConsume(-4)) << "a negative consumption would add units";
    EXPECT_EQ(gems->Quantity(), 9);
    // Only the negative amount is reported as an error; asking for 6 out of 5 was an ordinary
    // refusal and wrote none.
    EXPECT_EQ(errors.size(), 1u);

    // 9 units plus the largest 32-bit int would overflow, so the sum has to be held at that
    // largest value.
    gems->AddQuantity(2147483647);
    EXPECT_EQ(gems->Quantity(), 2147483647) << "saturates instead of wrapping";
    RestartStore();
    EXPECT_EQ(gems->Quantity(), 2147483647) << "kept across a restart";
}

TEST_F(CollectionTest, BundlesCheckEveryAmountAndSubtractEntryByEntry) {
    auto coins = Record<InventoryData>("coins");
    auto keys = Record<InventoryData>("keys");
    coins->SetQuantity(10);
    keys->SetQuantity(1);
    EXPECT_TRUE(ListTemporaryInventory{}.HasEnoughQuantities()) << "an empty bundle";
    ListTemporaryInventory cost;
    // The cost is 4 coins and 2 keys against a stock of 10 and 1, so exactly one entry falls
    // short.
    cost.Temporaries = {TemporaryInventory{{coins, 4}}, TemporaryInventory{{keys, 2}}};
    EXPECT_FALSE(cost.HasEnoughQuantities());
    EXPECT_EQ(cost.GetNotEnoughInventory(), keys.get());
    // Subtracting is not all or nothing: the coins go from 10 to 6 although the keys are short. A
    // caller that wants the whole price or nothing has to ask HasEnoughQuantities first.
    cost.SubtractQuantity();
    EXPECT_EQ(coins->Quantity(), 6) << "entries with enough are consumed";
    EXPECT_EQ(keys->Quantity(), 1) << "the others are left alone";
    // Adding covers every entry, also the keys that were never taken: 6 + 4 = 10 and 1 + 2 = 3. It
    // therefore does not undo a partial subtraction.
    cost.AddQuantity();
    EXPECT_EQ(coins->Quantity(), 10);
    EXPECT_EQ(keys->Quantity(), 3);
    EXPECT_TRUE(cost.HasEnoughQuantities());
    EXPECT_EQ(cost.GetNotEnoughInventory(), nullptr);
    // An entry without an inventory counts as not enough, whereas the bundle without entries above
    // counts as enough.
    EXPECT_FALSE(TemporaryInventory{}.HasEnoughQuantity()) << "no inventory named";
}

TEST_F(CollectionTest, RefillStartsReadBackAsTheSameLocalSecondAndRefuseOtherText) {
    const OrvikExtension::DateTime at(2026, 3, 4, 5, 6, 7, OrvikExtension::DateTimeKind::Local);
    EXPECT_EQ(LimitedInventory::FormatStart(at), "2026-03-04 05:06:07");
    // The text holds whole seconds only. The ticks match exactly because `at` has no fraction of a
    // second.
    EXPECT_EQ(LimitedInventory::ParseStart("2026-03-04 05:06:07")->Ticks(), at.Ticks());
    // The refused texts cover a missing time, a month and a day that do not exist, and trailing
    // characters after an otherwise valid start.
    for (const char* bad : {"", "2026-03-04", "2026-13-04 05:06:07", "2026-02-30 00:00:00",
                            "2026-03-04 05:06:07x", "yesterday"})
        EXPECT_FALSE(LimitedInventory::ParseStart(bad)) << bad;
}

TEST_F(CollectionTest, RefillsCountWholeUnitsFromTheStoredStartAndKeepItAcrossARestart) {
    using OrvikExtension::DateTime;
    // The calendar clock stands at a set instant (it moves only with the simulation, and no
    // frame runs here), so every answer is exact.
    const std::int64_t noon = *engine::WallClock::ParseUtc("2026-06-01T12:00:00Z");
    engine::WallClock::StartSimulated(noon);
    // The destructor puts the real clock back on every way out, including the early return of a
    // failed ASSERT. Otherwise later tests in the same process would run on the simulated clock.
    struct RealClock {
        ~RealClock() { engine::WallClock::UseRealTime(); }
    } restore;
    struct Case {
        const char* what;
        int count;
        double startAgo;  // seconds; negative: in the future (the clock was turned back)
        int expectedCount;
        int expectedSeconds;
        double startMovedBy;  // seconds the stored start moves on
    };
    // 1500 s at 600 s a unit is two whole units (1200 s) with 300 s over, so 300 s remain.
    // 1,000,000 s is 1666 units (999,600 s) with 400 s over: the count stops at 5, yet the start
    // moves by all 1666 units and 200 s are returned. A start in the future gives a full 600 s
    // wait, and a full inventory returns 0 without moving its start.
    const Case cases[] = {
        {"two units refilled, half a unit on the way", 2, 1500, 4, 300, 1200},
        {"a long absence fills it exactly", 0, 1'000'000, 5, 200, 999'600},
        {"the clock turned back: nothing until it passes the start", 2, -3600, 2, 600, 0},
        {"full: nothing changes", 5, 1500, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hearts = Record<LimitedInventory>("hearts");
        hearts->MaxQuantity = 5;
        hearts->TimeRefill = 600;
        hearts->StoreQuantity(c.count);
        // A negative startAgo turns into an addition here and puts the start an hour ahead of the
        // clock.
        const std::string start = LimitedInventory::FormatStart(DateTime::Now().AddSeconds(-c.startAgo));
        Prefs::SetString(hearts->TIME_KEY(), start);
        const int seconds = hearts->Refill();
        EXPECT_EQ(hearts->Quantity(), c.expectedCount);
        EXPECT_EQ(seconds, c.expectedSeconds);
        // The start moves by whole units and is not reset to now, so the time already spent on the
        // next unit is kept.
        const DateTime moved = LimitedInventory::ParseStart(start)->AddSeconds(c.startMovedBy);
        EXPECT_EQ(Prefs::GetString(hearts->TIME_KEY()), LimitedInventory::FormatStart(moved));
    }

    // The start is set when a consumption first takes the count below full, and kept after.
    auto lives = Record<LimitedInventory>("lives");
    lives->MaxQuantity = 3;
    lives->TimeRefill = 60;
    lives->StoreQuantity(3);
    ASSERT_TRUE(lives->TryConsume(1));
    const std::string first = Prefs::GetString(lives->TIME_KEY());
    // The difference can be compared with exactly zero because the clock stands still on a whole
    // second, and the stored text loses nothing.
    const double sinceFirst = (DateTime::Now().Ticks() - LimitedInventory::ParseStart(first)->Ticks()) /
                              double(DateTime::kTicksPerSecond);
    EXPECT_EQ(sinceFirst, 0.0) << "counted from the first missing unit";
    // The clock does not move, so a start written anew would equal the old one and go unnoticed.
    // Setting it back 30 s makes any rewrite visible.
    Prefs::SetString(lives->TIME_KEY(), LimitedInventory::FormatStart(DateTime::Now().AddSeconds(-30)));
    const std::string running = Prefs::GetString(lives->TIME_KEY());
    ASSERT_TRUE(lives->TryConsume(1));
    EXPECT_EQ(Prefs::GetString(lives->TIME_KEY()), running) << "already below full: the running start stays";
    EXPECT_EQ(lives->Quantity(), 1);

    // A new run of the game picks up the count and the start where they were.
    RestartStore();
    EXPECT_EQ(lives->Quantity(), 1);
    EXPECT_EQ(Prefs::GetString(lives->TIME_KEY()), running);
    // 100 s at 60 s a unit is one unit with 40 s over, which leaves 20 s and a start that now lies
    // 40 s back.
    Prefs::SetString(lives->TIME_KEY(), LimitedInventory::FormatStart(DateTime::Now().AddSeconds(-100)));
    EXPECT_EQ(lives->Refill(), 20) << "one unit back, 20 s to the next";
    EXPECT_EQ(lives->Quantity(), 2);
    // The clock moves on by 50 s (the device's clock set forward, or time away): one more unit,
    // and full.
    engine::WallClock::StartSimulated(noon + 50 * engine::WallClock::kTicksPerSecond);
    lives->Refill();
    EXPECT_EQ(lives->Quantity(), 3) << "two minutes away refilled two units";
}

// -- Content rules -----------------------------------------------------------------------------

class CollectionRulesTest : public CollectionTest {
protected:
    // The base set-up runs first, and the types are registered so that the "type" names in the
    // JSON can be resolved.
    void SetUp() override {
        CollectionTest::SetUp();
        obby::RegisterAllTypes();
        content = dir / "content";
    }
    // Loaded resources and the content root are global, so both are cleared before the base tears
    // down; the next test would otherwise find records from this one.
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::Resources::SetContentRoot({});
        CollectionTest::TearDown();
    }
    void Write(const std::string& path, const std::string& json) {
        const auto file = content / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a validator run reads it.
        std::ofstream(file) << json;
    }
    /// The error lines the validator wrote about `file`.
    std::vector<std::string> ErrorsAbout(const std::string& file) const {
        std::vector<std::string> found;
        for (const std::string& e : errors)
            if (e.find("content/" + file + ".json") != std::string::npos) found.push_back(e);
        return found;
    }
    std::filesystem::path content;
};

TEST_F(CollectionRulesTest, CyclesMissingManagersAndRefillsOfZeroAreRefused) {
    // A, B and C form a ring. Lead points into it from outside, and Fine names one record twice.
    Write("Datas/Chain/A", R"({"type": "LockedFeatureData", "ID": "a", "FeaturesToOwn": ["Datas/Chain/B"]})");
    Write("Datas/Chain/B", R"({"type": "LockedFeatureData", "ID": "b", "FeaturesToOwn": ["Datas/Chain/C"]})");
    Write("Datas/Chain/C", R"({"type": "LockedFeatureData", "ID": "c", "FeaturesToOwn": ["Datas/Chain/A"]})");
    Write("Datas/Chain/Lead",
          R"({"type": "LockedFeatureData", "ID": "lead", "FeaturesToOwn": ["Datas/Chain/A"]})");
    Write("Datas/Chain/Fine", R"({"type": "LockedFeatureData", "ID": "fine",
                                  "FeaturesToOwn": ["Datas/Shop/Good", "Datas/Shop/Good"]})");
    // Of the three entries only Good names this list as its Manager; Orphan names none and Stray
    // names the other list.
    Write("Datas/Shop/List", R"({"type": "ListShopDataW", "ID": "skins",
                                 "Datas": ["Datas/Shop/Good", "Datas/Shop/Orphan", "Datas/Shop/Stray"]})");
    Write("Datas/Shop/Other", R"({"type": "ListShopDataW", "ID": "hats", "Datas": []})");
    Write("Datas/Shop/Good", R"({"type": "SkinDataW", "ID": "good", "Manager": "Datas/Shop/List"})");
    Write("Datas/Shop/Orphan", R"({"type": "SkinDataW", "ID": "orphan"})");
    Write("Datas/Shop/Stray", R"({"type": "SkinDataW", "ID": "stray", "Manager": "Datas/Shop/Other"})");
    Write("Datas/Hearts",
          R"({"type": "LimitedInventory", "ID": "hearts", "TimeRefill": 0, "MaxQuantity": -1})");
    // MaxQuantity is left out here, and its default has to pass the rule that refuses -1.
    Write("Datas/Lives", R"({"type": "LimitedInventory", "ID": "lives", "TimeRefill": 60})");

    // Drops anything logged before, so the counts below hold only what the validator writes.
    errors.clear();
    engine::ContentValidator::Run(content.string());
    for (const char* file : {"Datas/Chain/A", "Datas/Chain/B", "Datas/Chain/C"}) {
        const auto lines = ErrorsAbout(file);
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_NE(lines[0].find("FeaturesToOwn"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("leads back"), std::string::npos) << lines[0];
    }
    // The message spells out the ring by record ID, starting and ending at the record the error is
    // about.
    EXPECT_NE(ErrorsAbout("Datas/Chain/A")[0].find("a -> b -> c -> a"), std::string::npos);
    EXPECT_TRUE(ErrorsAbout("Datas/Chain/Lead").empty()) << "reaches a cycle but is not in it";
    EXPECT_TRUE(ErrorsAbout("Datas/Chain/Fine").empty()) << "the same follow-up twice is no cycle";

    const auto shop = ErrorsAbout("Datas/Shop/List");
    // Both faults are reported against the list, not against the records' own files, in the order
    // of its entries; Datas[1] is the second entry, counted from zero.
    ASSERT_EQ(shop.size(), 2u);
    EXPECT_NE(shop[0].find("Datas[1]"), std::string::npos);
    EXPECT_NE(shop[0].find("'orphan' names no Manager"), std::string::npos) << shop[0];
    EXPECT_NE(shop[1].find("'stray' names another list ('hats')"), std::string::npos) << shop[1];

    const auto hearts = ErrorsAbout("Datas/Hearts");
    // One record can break several rules: each bad field gets its own line, TimeRefill before
    // MaxQuantity.
    ASSERT_EQ(hearts.size(), 2u);
    EXPECT_NE(hearts[0].find("TimeRefill"), std::string::npos);
    EXPECT_NE(hearts[1].find("MaxQuantity"), std::string::npos);
    EXPECT_TRUE(ErrorsAbout("Datas/Lives").empty());
}

}  // namespace
