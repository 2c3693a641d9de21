// The spine booted headless on the test content (tests/game/stage/content): start-up order,
// world loads with their fractions and faults, checkpoints, coins and settings, slow motion and
// the development switch.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fstream>
#include "StageTestSupport.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "game/character/PlayerW.h"
#include "game/screens/ClearStageGUI.h"
#include "game/screens/LoadWorldGUI.h"
#include "game/screens/RipGUI.h"
#include "game/stage/CheckPointC2.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/PrefKeysC2.h"
#include "game/stage/StageContentRules.h"
#include "game/stage/StageManagerW.h"

namespace spine::test {
namespace {

using engine::Prefs;

// The accessors look the managers up again on each call instead of keeping pointers, because some
// tests end a run and boot a second one, after which a pointer from the first run would be stale.
class StageFlowTest : public GameTest {
protected:
    StageManagerW* Stages() const { return StageManagerW::Ins(); }
    ListWorldDataW* Worlds() const { return DataManagerW::Ins()->Worlds().get(); }
    // Runs frames until the stage manager reports itself initialised. That comes before play: the
    // loading screen can still be up, so a test that needs play to have begun also waits for the
    // "loading screen closed" log line. The final assertion turns a wait that ran out into a
    // failure, but a fatal GoogleTest failure leaves only this helper, not the calling test.
    void BootAndInitialise() {
        Boot();
        ASSERT_NE(Stages(), nullptr);
        FramesUntil([this] { return Stages()->IsInitilized(); });
        ASSERT_TRUE(Stages()->IsInitilized());
    }
    // Ids come in the order of the manager's list. A reference whose land has been destroyed gives
    // "(gone)" instead of being dereferenced, so a comparison fails with readable text.
    std::vector<std::string> LandIds() const {
        std::vector<std::string> ids;
        for (const auto& land : Stages()->Stages) ids.push_back(land ? land->Data->ID : "(gone)");
        return ids;
    }
    /// Lets every loading step and wait run out.
    void SettleLoads() {
        // With no load running there is nothing to wait for, so a caller has to start its load
        // before calling this.
        FramesUntil([this] { return !Stages()->IsLoading(); });
        Frames(2);
    }
    PlayerW* Player() const { return GameplayManagerW::Ins()->Player(); }
    // The index counts the lands now in the scene, not the stages of the whole game: 0 is ta1
    // while tw1 is loaded and tb1 once tw2 is. There is no range check, so the land must have been
    // built.
    engine::Vec3 CheckPointOf(int land) const {
        return Stages()->Stages[land]->CheckPoint->transform()->position();
    }
    /// Kills the character and answers its death popup (opened 1 s later, pausing play) as its
    /// buttons would: the popup closes, then the caller revives, replays or skips.
    void DieAndCloseDeathPopup(bool canRevive = true) {
        // The limit of 120 frames is 2 s at 60 frames a second, twice the popup's delay. The
        // character is still dead on return, also when canRevive is false, which changes only what
        // Die is told.
        Player()->Die(canRevive);
        FramesUntil([] { return IsOpen<RipGUI>(); }, 120);
        ASSERT_TRUE(IsOpen<RipGUI>());
        OrvikExtension::GUI::GUIController::Ins()->Close<RipGUI>();
        Frames(1);
    }
    /// Puts the character on a land's checkpoint (its trigger sees it enter), then away again.
    void WalkInto(const Stage* land) {
        // Each move is followed by a few frames so that the physics step sees the new place.
        // Ending at y = -40, off the checkpoint, makes a second call a fresh entry; without it a
        // repeated visit would test nothing.
        Player()->SetPosition(land->CheckPoint->transform(), false);
        Frames(3);
        Player()->SetPosition(engine::Vec3(0, -40, 0), engine::Quat(1, 0, 0, 0));
        Frames(3);
    }
};

TEST_F(StageFlowTest, StartUpRunsInItsOrderAndBuildsTheWorldOfTheCurrentStage) {
    BootAndInitialise();
    const std::string closed = "AppManagerW: loading screen closed, play begins";
    FramesUntil([&] { return std::find(lines.begin(), lines.end(), closed) != lines.end(); }, 1200);

    // Keeps only the three managers' lines, in the order they were logged. The count is asserted,
    // not just expected, because the iterators at begin() + 3 below need at least three entries.
    const auto order = LinesStartingWith({"AppManagerW:", "DataManagerW:", "StageManagerW:"});
    ASSERT_EQ(order.size(), 6u) << ::testing::PrintToString(order);
    // The three managers start in one frame, in any order.
    std::vector<std::string> starts(order.begin(), order.begin() + 3);
    // Sorting makes the comparison independent of which manager starts first; the expected list is
    // therefore alphabetical. The last three lines are compared unsorted, since their order is the
    // rule under test.
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<std::string>{"AppManagerW: loading screen opened",
                                                "DataManagerW: loading the data lists",
                                                "StageManagerW: waiting for the data lists"}));
    EXPECT_EQ(
        std::vector<std::string>(order.begin() + 3, order.end()),
        (std::vector<std::string>{"DataManagerW: data lists loaded",
                                  "StageManagerW: initialised on stage \"ta1\" of world \"tw1\"", closed}));

    EXPECT_EQ(LandIds(), (std::vector<std::string>{"ta1", "ta2", "ta3"}));
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw1");
    EXPECT_EQ(Stages()->Stages[1]->transform()->position(), engine::Vec3(0, 0, 20))
        << "placed at ScenePosition";
    EXPECT_EQ(Stages()->Stages[1]->transform()->parent(), Stages()->transform());
    EXPECT_EQ(engine::RenderSettings::fogColor(), *engine::Color::FromHex("#336699")) << "the world's theme";
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(StageFlowTest, StartUpBuildsTheWorldOfTheLastUnlockedStageFromStoredFlags) {
    struct Case {
        std::vector<std::string> unlocked;
        std::string world, stage;
    };
    // The stage chosen is the last unlocked one in list order, whatever gaps lie before it. In the
    // fourth case ta1 (by default), ta3, tb1 and tb4 are unlocked while ta2, tb2 and tb3 are not,
    // and the result is tb4 in tw2.
    const std::vector<Case> cases = {
        {{}, "tw1", "ta1"},  // only the default-unlocked first stage
        {{"ta2"}, "tw1", "ta2"},
        {{"tb2"}, "tw2", "tb2"},  // earlier stages locked: still the later one
        {{"ta3", "tb1", "tb4"}, "tw2", "tb4"},
    };
    // Each case is a run of its own. The store is emptied before the case's flags go in, and the
    // flags go in before the boot, because start-up picks the world from them. EndRun at the end
    // lets the next case boot afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Prefs::DeleteAll();
        SkipRoleSelection();
        for (const std::string& id : c.unlocked) Prefs::SetInt("FEATURE_UNLOCKED_" + id, 1);
        lines.clear();
        BootAndInitialise();
        EXPECT_EQ(Stages()->currentWorld()->ID, c.world);
        EXPECT_EQ(Stages()->GetLastUnlockedStage()->Data->ID, c.stage);
        EndRun();
    }
}

TEST_F(StageFlowTest, AWorldSwitchReportsEveryStepAndReplacesEveryLand) {
    BootAndInitialise();
    SettleLoads();
    std::vector<float> fractions;
    // The event belongs to the class, not to one manager object, and the handler writes into a
    // local vector. The connection is declared after that vector, so it goes out of scope first.
    auto connection =
        StageManagerW::OnUpdateLoadingProgress.Subscribe([&](float f) { fractions.push_back(f); });

    Stages()->Go("tb3");
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw2") << "set when the load starts";
    SettleLoads();

    // Destroying a land and creating one each count as a step: 3 + 4 = 7. The first report is 1/7,
    // about 0.14, and the last is 7/7 = 1. The size is asserted because the loop below indexes
    // seven entries.
    ASSERT_EQ(fractions.size(), 7u) << "3 lands replaced by 4";
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(fractions[i], (i + 1) / 7.f) << i;
    EXPECT_EQ(LandIds(), (std::vector<std::string>{"tb1", "tb2", "tb3", "tb4"}));
    // Searches the scene rather than the manager's list, so an old land that was dropped from the
    // list but never destroyed would still be counted.
    EXPECT_EQ(engine::Scene::Active().FindObjectsOfType<Stage>().size(), 4u) << "the old lands are gone";

    // Within the loaded world nothing loads.
    fractions.clear();
    Stages()->Go("tb1");
    // Thirty frames give a load started by mistake time to report a step; checking straight after
    // Go could miss it.
    Frames(30);
    EXPECT_TRUE(fractions.empty());
    EXPECT_FALSE(Stages()->IsLoading());
}

TEST_F(StageFlowTest, LoadEdgeCases) {
    BootAndInitialise();
    SettleLoads();

    // An id no world holds reloads the first world, even though it is the current one.
    std::vector<float> fractions;
    auto connection =
        StageManagerW::OnUpdateLoadingProgress.Subscribe([&](float f) { fractions.push_back(f); });
    // Kept only to compare addresses. The land it points to is destroyed by the reload, so it must
    // not be dereferenced afterwards.
    const Stage* before = Stages()->firstStage();
    Stages()->Go("no_such_stage");
    SettleLoads();
    // Three lands destroyed and three created. A known id of the loaded world reports no steps at
    // all, so the six show that the unknown id forced a full reload.
    EXPECT_EQ(fractions.size(), 6u);
    EXPECT_EQ(LandIds(), (std::vector<std::string>{"ta1", "ta2", "ta3"}));
    EXPECT_NE(Stages()->firstStage(), before) << "destroyed and loaded again";

    // An id of the world whose land is not in the scene gives the first land.
    EXPECT_EQ(Stages()->GetStage("tb2"), Stages()->firstStage());

    // A second load while one runs is refused, and its completion still runs once, with a failure.
    std::vector<std::string> finished;
    // No frame runs between the two Load calls, so the first is certainly still under way when the
    // second arrives.
    Stages()->Load(Worlds()->Datas[1], true,
                   [&](bool ok) { finished.push_back(ok ? "first ok" : "first failed"); });
    Stages()->Load(Worlds()->Datas[0], true,
                   [&](bool ok) { finished.push_back(ok ? "second ok" : "second failed"); });
    // Checked before any frame has run: the refused load calls its completion from within Load
    // itself, while the accepted one calls back only when its lands are built. Code passing a
    // completion must therefore be ready for it to run before Load returns.
    EXPECT_EQ(finished, (std::vector<std::string>{"second failed"}));
    SettleLoads();
    EXPECT_EQ(finished, (std::vector<std::string>{"second failed", "first ok"}));
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw2");
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& e) { return e.find("already running") != std::string::npos; }),
        1);
}

TEST_F(StageFlowTest, LandsPlacedByHandAreDestroyedByTheFirstLoad) {
    // Boots without waiting for initialisation, because the stray land has to be in the manager's
    // list before the first load begins.
    Boot();
    auto stray = engine::GameObject::Create("Stray Land");
    Stage* land = stray->AddComponent<Stage>();
    Stages()->Stages.emplace_back(land);
    // The weak reference turns false when the object is destroyed, even though the local stray is
    // still in scope, so it shows the destruction itself and not just the removal from the list.
    engine::WeakRef<engine::GameObject> strayRef(stray);
    FramesUntil([this] { return Stages()->IsInitilized(); });
    EXPECT_FALSE(strayRef) << "destroyed by the first load";
    EXPECT_EQ(LandIds(), (std::vector<std::string>{"ta1", "ta2", "ta3"}));
}

TEST_F(StageFlowTest, CheckpointsCountEachStageOnceAndEveryThirdOpensTheClearScreenLater) {
    BootAndInitialise();
    SettleLoads();
    std::vector<std::string> unlocked;
    auto connection = CheckPointC2::OnUnlockStage.Subscribe([&](StageData* s) { unlocked.push_back(s->ID); });

    // ta1 is unlocked by default: entering it counts nothing.
    WalkInto(Stages()->Stages[0].Get());
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(DataManagerW::Ins()->StageUnlockedCount(), 0);

    WalkInto(Stages()->Stages[1].Get());
    WalkInto(Stages()->Stages[1].Get());  // again: nothing
    EXPECT_EQ(unlocked, (std::vector<std::string>{"ta2"}));
    EXPECT_EQ(DataManagerW::Ins()->StageUnlockedCount(), 1);
    EXPECT_TRUE(Stages()->Stages[1]->Data->IsUnlocked());
    // The manager's GetLastUnlockedStage gives the land in the scene, while the method of the same
    // name on the world list gives the stage's data record. Here the two lands are compared by
    // pointer.
    EXPECT_EQ(Stages()->GetLastUnlockedStage(), Stages()->Stages[1].Get());
    EXPECT_FALSE(IsOpen<ClearStageGUI>());

    // The third reached stage opens the stage-clear screen 0.2 s of real time later, even in
    // slow motion.
    WalkInto(Stages()->Stages[2].Get());
    // Slow motion is switched on before the third stage is reached, so that the whole delay falls
    // under the reduced time scale.
    GameplayManagerW::Ins()->SetIsSlowmotion(true);
    Stages()->Go("tb1");  // another world: loaded, then the character stands on tb1's checkpoint
    // Stops as soon as the third unlock is heard, so the frames counted below start from that
    // moment and not from the call to Go, whose loading time varies.
    FramesUntil([&] { return unlocked.size() == 3; }, 600);
    ASSERT_EQ(unlocked, (std::vector<std::string>{"ta2", "ta3", "tb1"}));
    EXPECT_EQ(DataManagerW::Ins()->StageUnlockedCount(), 3);
    // At 60 frames a second 10 frames are about 0.17 s and 14 are about 0.23 s, on either side of
    // 0.2 s. Measured in game time at a scale of 0.4 the delay would take 0.5 s, or 30 frames, and
    // the second check would fail.
    Frames(10);
    EXPECT_FALSE(IsOpen<ClearStageGUI>()) << "not before 0.2 s";
    Frames(4);
    EXPECT_TRUE(IsOpen<ClearStageGUI>());
}

TEST_F(StageFlowTest, RestartingInTheCurrentWorldLocksTheCheckpointsAgain) {
    BootAndInitialise();
    SettleLoads();
    WalkInto(Stages()->Stages[1].Get());
    // Held across the restart on purpose: the comparison below shows that the very same checkpoint
    // object is still there, so its model was switched off by the reset and not by building a new
    // land.
    CheckPointC2* checkPoint = Stages()->Stages[1]->CheckPoint.Get();
    ASSERT_TRUE(checkPoint->checkPointModel->activeSelf());

    GameplayManagerW::Ins()->RestartGame();
    SettleLoads();
    EXPECT_FALSE(Stages()->Stages[1]->Data->IsUnlocked());
    EXPECT_FALSE(checkPoint->checkPointModel->activeSelf()) << "the look follows the reset";
    EXPECT_EQ(Stages()->Stages[1].Get()->CheckPoint.Get(), checkPoint) << "same world: nothing reloaded";
    EXPECT_EQ(DataManagerW::Ins()->StageUnlockedCount(), 1) << "the counter is never reset";
}

TEST_F(StageFlowTest, ContentFaultsAreLoggedAndNeverLeaveTheGameWaiting) {
    // A missing land template: logged with its path; the world goes on without it.
    HideContent("StagesNew/TA2.json");
    BootAndInitialise();
    // A land that cannot be loaded leaves no empty slot: the list closes up and ta3 moves to index
    // 1. An index into the list therefore matches a stage's place in its world only when all its
    // lands have loaded.
    EXPECT_EQ(LandIds(), (std::vector<std::string>{"ta1", "ta3"}));
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                // rfind with position 0 is a starts-with test. The count must be
                                // exactly one, so a message repeated on each frame or retry would
                                // fail as well.
                                return e.rfind("StageManagerW: land template \"StagesNew/TA2\"", 0) == 0;
                            }),
              1)
        << ::testing::PrintToString(errors);
    EndRun();
    RestoreHiddenContent();

    // No world list: start-up ends with no world and a message instead of waiting for ever.
    HideContent("Datas/_List/Worlds.json");
    errors.clear();
    // The helper is itself part of the check: it asserts that the manager becomes initialised,
    // which here must happen although there is no world to build.
    BootAndInitialise();
    EXPECT_EQ(Stages()->currentWorld(), nullptr);
    EXPECT_TRUE(Stages()->Stages.empty());
    EXPECT_TRUE(DataManagerW::Ins()->IsLoaded());
    EXPECT_NE(DataManagerW::Ins()->ShopSkins(), nullptr) << "the other lists still load";
    EXPECT_NE(engine::Scene::Active().Find("Content Problem"), nullptr) << "the message is on screen";
}

TEST_F(StageFlowTest, TheCharacterStartsOnItsCheckpointAndStaysStillUntilTheLoadingScreenCloses) {
    // Stored before the boot so that start-up takes ta2, at index 1, as the current stage. With
    // ta1 the test could not tell the right checkpoint from simply the first one.
    Prefs::SetInt("FEATURE_UNLOCKED_ta2", 1);
    BootAndInitialise();
    EXPECT_EQ(Player()->transform()->position(), CheckPointOf(1));
    EXPECT_EQ(Player()->transform()->parent(), GameplayManagerW::Ins()->transform());
    const std::string closed = "AppManagerW: loading screen closed, play begins";
    auto isClosed = [&] { return std::find(lines.begin(), lines.end(), closed) != lines.end(); };
    int activeFramesBeforeClose = 0;
    // The log is looked at before each sample, so the frame that closes the screen ends the loop
    // without being counted. The limit of 1200 frames, 20 s, keeps a screen that never closes from
    // hanging the test.
    for (int i = 0; i < 1200 && !isClosed(); ++i) {
        activeFramesBeforeClose += Player()->IsActivated() ? 1 : 0;
        Frames(1);
    }
    ASSERT_TRUE(isClosed());
    EXPECT_EQ(activeFramesBeforeClose, 0) << "the loading screen covers it: it must not move";
    EXPECT_TRUE(Player()->IsActivated());
}

TEST_F(StageFlowTest, ReplaySkipAndReviveOutcomes) {
    BootAndInitialise();
    SettleLoads();
    auto* gameplay = GameplayManagerW::Ins();
    // A spot off the checkpoint, so that reviving in place and replaying from the checkpoint give
    // different positions.
    const engine::Vec3 somewhere(1, 0, 8);

    // Revive: where it died, shielded for the shield's time.
    Player()->SetPosition(somewhere, engine::Quat(1, 0, 0, 0));
    DieAndCloseDeathPopup();
    ASSERT_FALSE(Player()->IsAlive());
    gameplay->Revive();
    EXPECT_TRUE(Player()->IsAlive());
    EXPECT_EQ(Player()->transform()->position(), somewhere);
    EXPECT_TRUE(Player()->IsInvincible());
    // Five seconds at 60 frames each, plus two frames so that the result does not hang on the
    // exact frame in which the shield ends.
    Frames(5 * 60 + 2);
    EXPECT_FALSE(Player()->IsInvincible()) << "the shield lasts its TimeUse";

    // Replay: back on the current stage's checkpoint.
    DieAndCloseDeathPopup();
    gameplay->ReplayStage();
    EXPECT_TRUE(Player()->IsAlive());
    EXPECT_EQ(Player()->transform()->position(), CheckPointOf(0));

    // Skip within the world: placed at once; the checkpoint then unlocks the stage.
    gameplay->SkipStage();
    // No frame runs between the skip and this check, which is what proves the move is immediate.
    // The unlock is different: it comes from the checkpoint's trigger and needs the frames that
    // follow.
    EXPECT_EQ(Player()->transform()->position(), CheckPointOf(1));
    Frames(3);
    EXPECT_EQ(Worlds()->GetLastUnlockedStage()->ID, "ta2");
    gameplay->SkipStage();
    // These frames let ta3's trigger unlock it. With ta2 before it and tb1 after it that makes
    // three stages reached, ta1 being unlocked by default and not counted.
    Frames(3);
    // The last stage of a world: the next world is loaded and the character stands on its first.
    gameplay->SkipStage();
    SettleLoads();
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw2");
    EXPECT_EQ(Player()->transform()->position(), CheckPointOf(0));
    EXPECT_TRUE(Player()->IsActivated());
    EXPECT_EQ(Worlds()->GetLastUnlockedStage()->ID, "tb1");
    // tb1 was the third stage reached: the stage-clear popup pauses play until it is answered.
    FramesUntil([] { return IsOpen<ClearStageGUI>(); }, 60);
    ASSERT_TRUE(IsOpen<ClearStageGUI>());
    OrvikExtension::GUI::GUIController::Ins()->Close<ClearStageGUI>();
    Frames(1);

    // The very last stage: the first stage of the first world; the current stage stays the last.
    Stages()->Go("tb4");
    // tw2 is already loaded, so this is only a move and three frames are enough for the trigger to
    // unlock tb4. The later Go to the same stage starts from tw1 and has to wait for a load.
    Frames(3);
    ASSERT_EQ(Worlds()->GetLastUnlockedStage()->ID, "tb4");
    gameplay->SkipStage();
    SettleLoads();
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw1");
    EXPECT_EQ(Player()->transform()->position(), CheckPointOf(0));
    // Going round to the start moves the character but locks nothing. Only the restart below
    // clears the flags, after which the default ta1 is the last unlocked stage.
    EXPECT_EQ(Worlds()->GetLastUnlockedStage()->ID, "tb4");

    // Restart from the other world: the first world again, behind the world-loading screen.
    Stages()->Go("tb4");
    SettleLoads();
    gameplay->RestartGame();
    Frames(2);
    EXPECT_TRUE(IsOpen<LoadWorldGUI>());
    SettleLoads();
    FramesUntil([] { return !IsOpen<LoadWorldGUI>(); }, 120);
    EXPECT_FALSE(IsOpen<LoadWorldGUI>()) << "closed once the world is built";
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw1");
    EXPECT_EQ(Worlds()->GetLastUnlockedStage()->ID, "ta1");
}

TEST_F(StageFlowTest, TheGateLoadsTheNextWorldForALivingCharacterOnly) {
    BootAndInitialise();
    SettleLoads();
    engine::Transform* gate = Stages()->Stages[2]->transform()->Find("Gate");
    ASSERT_NE(gate, nullptr);

    DieAndCloseDeathPopup(false);
    Player()->SetPosition(gate->position(), engine::Quat(1, 0, 0, 0));
    // Long enough for a load set off by the body to show; the living character below needs only
    // three frames to start one.
    Frames(30);
    EXPECT_FALSE(Stages()->IsLoading()) << "a dead character sets nothing off";
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw1");

    // The body is already inside the gate. Moving it out for a few frames before reviving makes
    // the return a new entry; revived on the spot, the character would never have come in alive.
    Player()->SetPosition(engine::Vec3(0, -40, 0), engine::Quat(1, 0, 0, 0));
    Frames(3);
    Player()->Revive();
    Player()->SetPosition(gate->position(), engine::Quat(1, 0, 0, 0));
    Frames(3);
    EXPECT_TRUE(Stages()->IsLoading());
    SettleLoads();
    EXPECT_EQ(Stages()->currentWorld()->ID, "tw2");
    // Asserted because the next line indexes the first land.
    ASSERT_FALSE(Stages()->Stages.empty());
    EXPECT_EQ(Player()->transform()->position(), CheckPointOf(0));
}

TEST_F(StageFlowTest, SlowMotionSetsTheTimeScaleAndRaisesItsEvent) {
    BootAndInitialise();
    auto* gameplay = GameplayManagerW::Ins();
    std::vector<bool> states;
    auto connection = GameplayManagerW::UpdateSlomotion.Subscribe([&](bool on) { states.push_back(on); });
    gameplay->SetIsSlowmotion(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    const float before = gameplay->PlayTime();
    Frames(60);
    // Sixty frames are 1 s of real time, which at a scale of 0.4 gives 0.4 s of play time. The
    // tolerance of 0.02 is about three slowed frames of 0.4 / 60 s each.
    EXPECT_NEAR(gameplay->PlayTime() - before, 0.4f, 0.02f) << "play time runs slower in slow motion";
    gameplay->SetIsSlowmotion(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(StageFlowTest, CoinsAndSettingsAreKeptAcrossARestartOfTheProcess) {
    BootAndInitialise();
    auto* data = DataManagerW::Ins();
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->StageUnlockedCount(), 0);
    EXPECT_FLOAT_EQ(data->FOVSeting(), 0.5f);
    EXPECT_FLOAT_EQ(data->SensitiveSeting(), 0.5f);

    std::vector<std::string> events;
    auto coin =
        DataManagerW::OnChangeCoin.Subscribe([&](int v) { events.push_back("coin " + std::to_string(v)); });
    auto get =
        DataManagerW::OnGetCoin.Subscribe([&](int q) { events.push_back("get " + std::to_string(q)); });
    // The first argument is added to the balance and the second is only handed on to OnGetCoin.
    // The balance event comes first, so a listener to OnGetCoin already finds the new total.
    data->GetCoin(50, 5);
    EXPECT_FALSE(data->SpendCoin(51));
    EXPECT_FALSE(data->SpendCoin(-20)) << "a negative amount must not add coins";
    EXPECT_TRUE(data->SpendCoin(20));
    // The balance goes 0, 50, 30. The two refused calls, 51 with only 50 there and the negative
    // amount, must leave no event behind as well as no change.
    EXPECT_EQ(events, (std::vector<std::string>{"coin 50", "get 5", "coin 30"}));
    // Spending exactly what is left is allowed: 30 - 30 = 0.
    EXPECT_TRUE(data->SpendCoin(30));
    EXPECT_EQ(data->Coin(), 0);
    // The three values differ from the defaults of 0 and 0.5, so falling back to defaults after
    // the restart could not pass for having kept them.
    data->SetCoin(12);
    data->SetFOVSeting(0.8f);
    data->SetSensitiveSeting(0.2f);
    Frames(1);

    EndRun();
    RestartStore();
    BootAndInitialise();
    // Fetched again because the first manager ended with its run.
    data = DataManagerW::Ins();
    EXPECT_EQ(data->Coin(), 12);
    EXPECT_FLOAT_EQ(data->FOVSeting(), 0.8f);
    EXPECT_FLOAT_EQ(data->SensitiveSeting(), 0.2f);
}

TEST_F(StageFlowTest, DevelopmentKeysActOnlyWithTheDevelopmentSwitch) {
    BootAndInitialise();
    auto* data = DataManagerW::Ins();
    // A frame follows both the press and the release, so the game sees the key go up and two calls
    // in a row count as two separate presses.
    auto press = [&](engine::KeyCode key) {
        input.PressKey(key);
        Frames(1);
        input.ReleaseKey(key);
        Frames(1);
    };
    press(engine::KeyCode::G);
    EXPECT_EQ(data->Coin(), 0) << "off by default";

    DevSwitch::SetOn(true);
    press(engine::KeyCode::G);
    press(engine::KeyCode::G);
    // Two presses at 10 coins each; the press made while the switch was off is not made good
    // later.
    EXPECT_EQ(data->Coin(), 20);
    press(engine::KeyCode::R);
    EXPECT_EQ(data->Coin(), 0);
}

/// A content folder of its own for the land rules: one sound land and its records, then one
/// fault per case.
TEST_F(GameTest, TheContentCheckKnowsTheLandRules) {
    // The validator belongs to the engine and learns the land rules only through this
    // registration, so it has to come before the first Run.
    RegisterStageContentRules();
    const std::filesystem::path root = dir / "content";
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    const std::string stage = R"({"type": "StageData", "ID": "land_a"})";
    const std::string resetTrigger = R"([{"type": "BoxCollider", "isTrigger": true, "size": [30, 2, 30]}])";
    // Builds a land's JSON with a checkpoint at the origin and a "Reset" child at height resetY.
    // The trigger is 2 high: centred at y = 1 it reaches down to the checkpoint's own position,
    // centred at y = 5 it spans 4 to 6 and misses it. An empty reset means the default trigger
    // volume; another value replaces the child's components.
    auto land = [&](const std::string& data, const std::string& checkPointStage,
                    const std::string& triggerCenter, const std::string& resetY,
                    const std::string& reset = "") {
        return R"({"components": [{"type": "Stage", "Data": ")" + data + R"(", "CheckPoint": "#cp"}],
          "children": [
            {"name": "CheckPoint", "components": [{"type": "CheckPointC2", "id": "cp", "Stage": ")" +
               checkPointStage + R"("}, {"type": "BoxCollider", "isTrigger": true, "center": )" +
               triggerCenter + R"(, "size": [3, 2, 3]}]},
            {"name": "Reset", "transform": {"position": [0, )" +
               resetY + R"(, 0]},
             "components": )" +
               (reset.empty() ? resetTrigger : reset) + "}]}";
    };
    struct Case {
        const char* what;
        std::string landFile;               // StagesNew/LandA.json ("" for none)
        std::string otherFile;              // an extra record
        std::vector<std::string> expected;  // the error lines
    };
    const std::string good = land("Datas/LandA", "Datas/LandA", "[0, 1, 0]", "-10");
    // otherFile is written as Datas/LandB.json. The case of the foreign checkpoint expects two
    // errors, because the extra stage record it needs has no land template of its own.
    const std::vector<Case> cases = {
        {"sound", good, "", {}},
        {"no land template",
         "",
         "",
         {"content/Datas/LandA.json: ID: stage \"land_a\" has no land template \"StagesNew/LandA\""}},
        {"checkpoint of another stage",
         land("Datas/LandA", "Datas/LandB", "[0, 1, 0]", "-10"),
         R"({"type": "StageData", "ID": "land_b"})",
         {"content/Datas/LandB.json: ID: stage \"land_b\" has no land template \"StagesNew/LandB\"",
          "content/StagesNew/LandA.json: components: the checkpoint names stage \"land_b\", the land is "
          "\"land_a\""}},
        {"trigger away from the start",
         land("Datas/LandA", "Datas/LandA", "[0, 5, 0]", "-10"),
         "",
         {"content/StagesNew/LandA.json: children: the checkpoint's trigger does not enclose the "
          "checkpoint's position "
          "(a character placed there would not unlock the stage)"}},
        {"reset volume above",
         land("Datas/LandA", "Datas/LandA", "[0, 1, 0]", "10"),
         "",
         {"content/StagesNew/LandA.json: children: the land has no reset volume (a trigger or a deadly "
          "ground) below its checkpoint"}},
        {"deadly ground below ends a fall",
         land("Datas/LandA", "Datas/LandA", "[0, 1, 0]", "-10",
              R"([{"type": "BoxCollider", "size": [30, 2, 30]}, {"type": "DeadlyStream"}])"),
         "",
         {}},
        {"plain ground below is no reset volume",
         land("Datas/LandA", "Datas/LandA", "[0, 1, 0]", "-10",
              R"([{"type": "BoxCollider", "size": [30, 2, 30]}])"),
         "",
         {"content/StagesNew/LandA.json: children: the land has no reset volume (a trigger or a deadly "
          "ground) below its checkpoint"}},
        {"id shared with a skin",
         good,
         R"({"type": "SkinDataW", "ID": "land_a"})",
         {"content/Datas/LandB.json: ID: id \"land_a\" is also used by content/Datas/LandA.json (stages, "
          "skins and "
          "hats share their stored unlock key)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes the folder so that a file from the case before, such as LandB.json, cannot add
        // errors to this one.
        std::filesystem::remove_all(root);
        write("Datas/LandA.json", stage);
        if (!c.landFile.empty()) write("StagesNew/LandA.json", c.landFile);
        if (!c.otherFile.empty()) write("Datas/LandB.json", c.otherFile);
        errors.clear();
        const int count = engine::ContentValidator::Run(root.string());
        // Compares the full text and order of the messages, so rewording a rule's message or
        // changing the order of checks means updating this table. The returned count must agree
        // with the number of logged errors.
        EXPECT_EQ(errors, c.expected);
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    }
}

}  // namespace
}  // namespace spine::test
