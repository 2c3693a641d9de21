/*
 * Exercises the toolkit's small shared helpers: counted pauses that drive the engine's time scale,
 * coloured log lines, callbacks kept by name, random ids and a tag that carries objects across
 * scene loads. Pauses nest, so time runs again only when the releases have caught up, and a click
 * tutorial takes its pause from the same count. Tests that need a scene, frames or captured log
 * lines use the toolkit fixture; those for the observer and for id generation stand alone.
 */
#include <cctype>
#include <set>

#include "ToolkitTestSupport.h"
#include "engine/core/Time.h"
#include "toolkit/Common/DontDestroyTag.h"
#include "toolkit/Common/Identificator.h"
#include "toolkit/Common/Observer.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/Common/OrvikLogger.h"

namespace OrvikExtension::test {
namespace {

using ManagerTest = ToolkitTest;

// The steps share one manager, so each row starts from the count the row before it left and their
// order matters.
TEST_F(ManagerTest, PauseCountingStopsTimeUntilTheLastReleaseAndNeverClamps) {
    OrvikEManager* m = OrvikEManager::Ins();
    struct Step {
        const char* action;
        int numPaused;
        float timeScale;
        bool isPaused;
    };
    // In these rows a pause sets the scale to 0 whatever the count, while a release sets it to 1
    // only once the count is 0 or less. IsPaused looks at the count alone, which is why it can be
    // false while time stands still.
    const Step steps[] = {
        {"Pause", 1, 0.f, true},
        {"Pause", 2, 0.f, true},
        {"UnPause", 1, 0.f, true},
        {"UnPause", 0, 1.f, false},
        {"UnPause", -1, 1.f, false},
        // Back from -1: the count only reaches 0, yet time stops.
        {"Pause", 0, 0.f, false},
        {"Pause", 1, 0.f, true},
        {"UnPause", 0, 1.f, false},
    };
    for (const Step& s : steps) {
        std::string(s.action) == "Pause" ? m->Pause() : m->UnPause();
        SCOPED_TRACE(std::string(s.action) + " to " + std::to_string(s.numPaused));
        EXPECT_EQ(m->numPaused, s.numPaused);
        EXPECT_EQ(engine::Time::timeScale(), s.timeScale);
        EXPECT_EQ(m->IsPaused(), s.isPaused);
    }
}

TEST_F(ManagerTest, GameTimeStandsStillWhilePaused) {
    OrvikEManager* m = OrvikEManager::Ins();
    // Runs some frames first so that the time compared is not just its starting value.
    Frames(3);
    const double before = engine::Time::time();
    m->Pause();
    Frames(10);
    EXPECT_EQ(engine::Time::time(), before);
    m->UnPause();
    Frames(1);
    EXPECT_GT(engine::Time::time(), before);
}

TEST_F(ManagerTest, OnlyOneClickTutorialHoldsAPauseAtATime) {
    OrvikEManager* m = OrvikEManager::Ins();
    m->Pause();  // a settings popup is open
    // The tutorial adds its own pause to the popup's, taking the count from 1 to 2. A refused
    // second start adds nothing, so one EndClickTutorial is enough to balance it.
    EXPECT_TRUE(m->BeginClickTutorial());
    EXPECT_TRUE(m->isShowingClickTutorial);
    EXPECT_EQ(m->numPaused, 2);
    EXPECT_FALSE(m->BeginClickTutorial());
    EXPECT_EQ(m->numPaused, 2);
    m->EndClickTutorial();
    EXPECT_FALSE(m->isShowingClickTutorial);
    EXPECT_EQ(m->numPaused, 1);
    // The popup still holds its pause, so ending the tutorial must not let time run.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    m->EndClickTutorial();  // nothing left to release
    EXPECT_EQ(m->numPaused, 1);
    m->UnPause();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(ManagerTest, TheLoggerWritesColourMarkupWithoutAlphaAndKeepsTheContentAsIs) {
    OrvikLogger::Log("OrvikExtension init game", engine::Color::Green());
    // The braces show that the content is not treated as a format string, and the alpha of 0.25
    // leaves no trace in the six-digit colour.
    OrvikLogger::Log("[Ad Manager] {} stays", engine::Color(1, 0, 1, 0.25f));
    OrvikLogger::Log("[RemoteConfigs] x", engine::Color(1.f, 0xEB / 255.f, 0x04 / 255.f));
    EXPECT_EQ(lines, (std::vector<std::string>{"<color=#00FF00>OrvikExtension init game</color>",
                                               "<color=#FF00FF>[Ad Manager] {} stays</color>",
                                               "<color=#FFEB04>[RemoteConfigs] x</color>"}));
}

TEST(ObserverTest, PatchRunsTheNamesCallbacksInOrderAndSurvivesChangesWhileRunning) {
    Observer observer;
    engine::test::CallLog calls;
    ObserverHandle late = 0;
    const ObserverHandle a = observer.RegisterEvent("Step", [&] { calls.push_back("a"); });
    // Declared before the callback that captures it by reference; the real handle is assigned
    // further down, before the event is patched.
    ObserverHandle b = 0;
    observer.RegisterEvent("Step", [&] {
        calls.push_back("remover");
        observer.UnregisterEvent("Step", b);  // b comes later in this same patch
        late = observer.RegisterEvent("Step", [&] { calls.push_back("late"); });
    });
    b = observer.RegisterEvent("Step", [&] { calls.push_back("b"); });
    observer.RegisterEvent("Other", [&] { calls.push_back("other"); });

    observer.PatchEvent("Step");
    // A callback removed during the run is skipped even though its turn had not come, and one
    // added during the run waits for the next patch.
    EXPECT_EQ(calls, (engine::test::CallLog{"a", "remover"}));

    calls.clear();
    observer.UnregisterEvent("Step", a);
    observer.UnregisterEvent("Step", late);
    // The remover runs again: it unregisters b a second time without effect and adds a new "late",
    // which again does not run in this patch.
    observer.PatchEvent("Step");
    EXPECT_EQ(calls, (engine::test::CallLog{"remover"}));

    observer.PatchEvent("Unknown");
    observer.UnregisterEvent("Unknown", a);
    calls.clear();
    observer.ClearEvents();
    observer.PatchEvent("Step");
    observer.PatchEvent("Other");
    EXPECT_TRUE(calls.empty());
    // ClearEvents drops the names themselves, unlike UnregisterEvent, which leaves an empty list
    // behind.
    EXPECT_FALSE(observer.HasEvent("Other"));
}

TEST(ObserverTest, UnregisteringKeepsTheNameWithAnEmptyList) {
    Observer observer;
    int runs = 0;
    const ObserverHandle h = observer.RegisterEvent("Jump", [&] { ++runs; });
    observer.UnregisterEvent("Jump", h);
    EXPECT_TRUE(observer.HasEvent("Jump"));
    EXPECT_EQ(observer.CallbackCount("Jump"), 0u);
    observer.PatchEvent("Jump");
    EXPECT_EQ(runs, 0);
}

TEST(IdentificatorTest, IdsAre32HexDigitsOfVersion4GuidsAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = Identificator::NewGuid();
        ASSERT_EQ(id.size(), 32u);
        // The cast matters because isxdigit is undefined for negative char values.
        for (char c : id) ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << id;
        // Without dashes the version digit sits at index 12 and the variant at index 16, where the
        // top bits 10 allow only 8, 9, a or b.
        EXPECT_EQ(id[12], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[16]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(ManagerTest, ResetIdGivesTheComponentAFreshId) {
    auto* ident = engine::GameObject::Create("tagged")->AddComponent<Identificator>();
    EXPECT_TRUE(ident->UniqueID.empty());
    ident->ResetID();
    const std::string first = ident->UniqueID;
    ident->ResetID();
    EXPECT_EQ(ident->UniqueID.size(), 32u);
    EXPECT_NE(ident->UniqueID, first);
}

TEST_F(ManagerTest, ADontDestroyTagKeepsItsWholeHierarchyAcrossSceneLoads) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* child = engine::GameObject::Create("child", root->transform());
    // The tag sits on the child, yet the root must survive with it. No frame runs before the
    // unload, so the tag has to take effect as soon as it is added.
    child->AddComponent<DontDestroyTag>();
    engine::GameObject::Create("level");
    scene.UnloadAllButPersistent();
    ASSERT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_EQ(scene.RootObjects()[0]->name(), "root");
    EXPECT_EQ(root->transform()->childCount(), 1);
}

}  // namespace
}  // namespace OrvikExtension::test
