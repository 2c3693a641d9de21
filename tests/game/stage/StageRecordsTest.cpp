// Records and the progress rules over them: stored flags, the current stage, global indices,
// reset, shop lists' item in use, level boosts.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "game/collection/FloatBooster.h"
#include "game/collection/IntBooster.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/PrefKeysC2.h"
#include "tests/toolkit/base/ToolkitTestSupport.h"

namespace {

using engine::Prefs;

// Checks the rules over stage, feature, shop and booster records, which the tests build in memory
// while flags, selections and counters go through the Prefs store. MakeWorlds supplies the list
// for the tests about worlds; the others set up their records by hand. Stored keys are derived
// from record ids, so two records with the same id meet in the same stored value even when they
// are separate objects.
class StageRecordsTest : public OrvikExtension::test::ToolkitTest {
protected:
    /// Worlds of the given sizes; stage ids "s0", "s1", ... in global order. `defaults` lists
    /// the global indices unlocked by default.
    std::shared_ptr<ListWorldDataW> MakeWorlds(const std::vector<int>& sizes,
                                               const std::vector<int>& defaults = {}) {
        auto list = std::make_shared<ListWorldDataW>();
        list->ID = "worlds";
        int index = 0;
        for (size_t w = 0; w < sizes.size(); ++w) {
            auto world = std::make_shared<WorldDataW>();
            world->ID = "w" + std::to_string(w);
            // The index runs on from one world to the next. Sizes {5, 3} give s0 to s4 in w0 and
            // s5 to s7 in w1.
            for (int s = 0; s < sizes[w]; ++s, ++index) {
                auto stage = std::make_shared<StageData>();
                stage->ID = "s" + std::to_string(index);
                // The |= keeps an earlier match, since a plain assignment would leave only the
                // result for the last default. An index beyond the last stage matches nothing and
                // is silently ignored.
                for (int d : defaults) stage->DefaultUnlocked |= d == index;
                world->Datas.push_back(stage);
            }
            list->Datas.push_back(world);
        }
        return list;
    }
    // The list keeps ownership, so it must outlive the pointer. A wrong index yields the first
    // stage instead of null, so a mistyped one would quietly change s0.
    static StageData* StageAt(const ListWorldDataW& list, int index) { return list.GetStage(index); }
};

TEST_F(StageRecordsTest, TheCurrentStageIsTheLastUnlockedInGlobalOrder) {
    struct Case {
        const char* what;
        std::vector<int> defaults;  // unlocked by default
        std::vector<int> stored;    // unlocked by a checkpoint
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"nothing stored, nothing unlocked by default: the first stage", {}, {}, "s0"},
        {"nothing stored: the last stage unlocked by default", {0, 2}, {}, "s2"},
        {"a gap of locked stages is skipped over", {}, {0, 1, 4}, "s4"},
        {"later worlds win over earlier ones", {}, {1, 6}, "s6"},
        {"the very last stage", {}, {0, 7}, "s7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case builds the same ids again, so s4 unlocked in the third case would still read
        // as unlocked in the fourth. Without the wipe, a case that expects a lower stage than an
        // earlier case would fail.
        Prefs::DeleteAll();
        auto worlds = MakeWorlds({5, 3}, c.defaults);
        for (int i : c.stored) StageAt(*worlds, i)->Unlock();
        ASSERT_NE(worlds->GetLastUnlockedStage(), nullptr);
        EXPECT_EQ(worlds->GetLastUnlockedStage()->ID, c.expected);
        // Dropping the leading "s" turns "s6" into 6, which works because MakeWorlds numbers the
        // ids by global index.
        EXPECT_EQ(worlds->GetLastUnlockedStageIndex(), std::stoi(c.expected.substr(1)));
    }
}

TEST_F(StageRecordsTest, GlobalIndicesRunAcrossWorldsAndFallBackToTheFirstStage) {
    auto worlds = MakeWorlds({5, 3});
    EXPECT_EQ(worlds->GetTotalStage(), 8);
    EXPECT_EQ(worlds->GetIndex("s5"), 5);  // the first stage of the second world
    // An unknown id and s0 both give 0, so the result alone can't show that an id is missing.
    EXPECT_EQ(worlds->GetIndex("nope"), 0);
    EXPECT_EQ(worlds->GetIndex("S5"), 0) << "ids compare case-sensitively";
    EXPECT_EQ(worlds->GetStage(7)->ID, "s7");
    EXPECT_EQ(worlds->GetStage(8)->ID, "s0") << "one past the last";
    EXPECT_EQ(worlds->GetStage(-1)->ID, "s0");
    EXPECT_EQ(worlds->FindWorld("s6")->ID, "w1");
    EXPECT_EQ(worlds->FindWorld("nope")->ID, "w0");
    EXPECT_EQ(worlds->FirstLand()->ID, "s0");

    // The fallback to the first stage needs a stage to fall back to. With no worlds these lookups
    // return null, which callers have to expect.
    ListWorldDataW empty;
    EXPECT_EQ(empty.GetLastUnlockedStage(), nullptr);
    EXPECT_EQ(empty.FindWorld("s0"), nullptr);
    EXPECT_EQ(empty.GetStage(0), nullptr);
    EXPECT_EQ(empty.GetTotalStage(), 0);
}

TEST_F(StageRecordsTest, ResetPutsEveryStageBackToItsDefaultAndTouchesNothingElse) {
    auto worlds = MakeWorlds({2, 2}, {0});
    // The two changes go against the defaults in opposite directions: s0 is locked though its
    // default is unlocked, and s3 is unlocked though its default is locked.
    StageAt(*worlds, 0)->SetIsUnlocked(false);
    StageAt(*worlds, 3)->Unlock();
    worlds->SetSelectedWorldID("w1");
    Prefs::SetInt(PrefKeysC2::Stage_UNLOCKED_COUNT, 4);
    Prefs::SetInt(PrefKeysC2::COIN, 30);
    EXPECT_TRUE(worlds->IsSelectedWorld());

    worlds->ResetDatas();

    EXPECT_FALSE(worlds->IsSelectedWorld());
    EXPECT_EQ(worlds->SelectedWorldID(), "");
    EXPECT_TRUE(StageAt(*worlds, 0)->IsUnlocked());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(StageAt(*worlds, i)->IsUnlocked()) << i;
    EXPECT_EQ(Prefs::GetInt(PrefKeysC2::Stage_UNLOCKED_COUNT), 4);
    EXPECT_EQ(Prefs::GetInt(PrefKeysC2::COIN), 30);
}

TEST_F(StageRecordsTest, StoredFlagsReadTrueOnlyForOneAndShareTheirKeyAcrossKinds) {
    StageData stage;
    stage.ID = "land_7";
    // The key carries the id but nothing that says it belongs to a stage, so another kind of
    // record with the same id and key format would read the same flag.
    EXPECT_EQ(stage.UNLOCK_KEY(), "FEATURE_UNLOCKED_land_7");
    EXPECT_EQ(stage.OWN_KEY(), "FEATURE_OWNED_land_7");
    Prefs::SetInt(stage.UNLOCK_KEY(), 2);
    EXPECT_FALSE(stage.IsUnlocked());
    stage.DefaultUnlocked = true;
    EXPECT_FALSE(stage.IsUnlocked()) << "a stored value wins over the default";
    // With the stored 2 gone, the default set above decides again.
    Prefs::DeleteKey(stage.UNLOCK_KEY());
    EXPECT_TRUE(stage.IsUnlocked());

    std::vector<std::string> unlocked;
    // The event belongs to the class, so the handler hears other records too and needs the id to
    // tell them apart.
    auto connection =
        LockedFeatureData::OnUnlocked.Subscribe([&](const std::string& id) { unlocked.push_back(id); });
    stage.Unlock();
    stage.Unlock();
    EXPECT_EQ(unlocked, (std::vector<std::string>{"land_7", "land_7"}))
        << "raised even when already unlocked";
    // With the default off, the check below holds whether Lock stores a value or removes the key.
    stage.DefaultUnlocked = false;
    stage.Lock();
    EXPECT_FALSE(stage.IsUnlocked());
}

TEST_F(StageRecordsTest, OwningUnlocksAndOwnsItsChainsOnceEvenWhenTheyLoop) {
    auto a = std::make_shared<LockedFeatureData>();
    auto b = std::make_shared<LockedFeatureData>();
    auto c = std::make_shared<LockedFeatureData>();
    a->ID = "a";
    b->ID = "b";
    c->ID = "c";
    a->FeaturesToOwn = {b};
    a->FeaturesToUnlock = {c};
    b->FeaturesToOwn = {a};  // a loop in the content

    std::vector<std::string> log;
    auto owned =
        LockedFeatureData::OnOwned.Subscribe([&](const std::string& id) { log.push_back("owned " + id); });
    auto unlocked = LockedFeatureData::OnUnlocked.Subscribe(
        [&](const std::string& id) { log.push_back("unlocked " + id); });
    a->Own();

    EXPECT_TRUE(a->IsOwned());
    EXPECT_TRUE(b->IsOwned());
    EXPECT_TRUE(c->IsUnlocked());
    EXPECT_FALSE(c->IsOwned());
    // A record unlocks first, then works through its chains, and reports itself owned last, so b's
    // "owned" comes before a's. The way back from b to a adds no second line for a.
    EXPECT_EQ(log,
              (std::vector<std::string>{"unlocked a", "unlocked c", "unlocked b", "owned b", "owned a"}));
    b->FeaturesToOwn.clear();  // the loop would keep both records alive past the test
}

TEST_F(StageRecordsTest, AShopListUsesItsStoredItemOrItsFirstRecord) {
    auto list = std::make_shared<ListShopDataW>();
    list->ID = "skins";
    for (const char* id : {"red", "green"}) {
        auto skin = std::make_shared<SkinDataW>();
        skin->ID = id;
        // This is a plain pointer back to the list that owns the skin, so the list must outlive
        // its use. The event checked below reports this list's id.
        skin->Manager = list.get();
        list->Datas.push_back(skin);
    }
    EXPECT_EQ(list->USING_KEY(), "using_item_skins");
    // Nothing is stored yet, so the order of insertion decides.
    EXPECT_EQ(list->UsingID(), "red");
    EXPECT_EQ(list->Using()->ID, "red");

    std::vector<std::string> changes;
    auto connection = ListShopDataW::OnChangeUsing.Subscribe(
        [&](const std::string& listId, ShopDataC2* data) { changes.push_back(listId + ":" + data->ID); });
    list->Datas[1]->Use();
    EXPECT_TRUE(list->Datas[1]->IsUsing());
    EXPECT_FALSE(list->Datas[0]->IsUsing());
    EXPECT_EQ(changes, (std::vector<std::string>{"skins:green"}));

    // The fallback goes to the first record, not to green, which was in use just before.
    list->SetUsingID("gone");
    EXPECT_EQ(list->Using()->ID, "red") << "a stored id that names no record falls back to the first";
    EXPECT_EQ(changes.size(), 1u) << "setting the id raises nothing";
}

TEST_F(StageRecordsTest, LevelBoostsGrowPerLevelAndPrefixOnlyPositiveValues) {
    const FloatBooster speed{1.5f, 0.25f};
    EXPECT_FLOAT_EQ(speed.GetBoostValue(0), 1.5f);
    // The value is the base plus the level times the step: 1.5 + 4 * 0.25 = 2.5. Level 0 gives the
    // bare base.
    EXPECT_FLOAT_EQ(speed.GetBoostValue(4), 2.5f);
    EXPECT_EQ(speed.GetDescriptionPrefix(0), "+");
    const IntBooster none{0, 0};
    EXPECT_EQ(none.GetBoostValue(0), 0);
    EXPECT_EQ(none.GetDescriptionPrefix(0), "");
    // The sign is taken from the value at that level, not from the base: level 1 gives -2 + 1 = -1
    // and no prefix, level 3 gives -2 + 3 = 1 and a plus.
    const IntBooster falling{-2, 1};
    EXPECT_EQ(falling.GetDescriptionPrefix(1), "");
    EXPECT_EQ(falling.GetDescriptionPrefix(3), "+");
}

}  // namespace
