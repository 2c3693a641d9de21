/*
 * Checks which hooks a component gets, and in which order, as its object is created, activated,
 * reparented and destroyed. Probe appends each hook it receives to one shared log; a test sets up
 * objects, advances the scene with Frames and compares that log. Creation and activation run hooks
 * at once, while Start and the per-frame hooks need a frame. Many tests use 0.001 s frames, too
 * short to reach a fixed step, so that FixedUpdate stays out of the expected logs.
 */
#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/WeakRef.h"

namespace engine::test {
namespace {

// One log for all probes, so it also shows the order between objects. It outlives each test and
// has to be emptied before the next.
CallLog calls;

// Logs every hook as "<name>.<Hook>".
class Probe : public Component {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    void Awake() override { calls.push_back(label_ + ".Awake"); }
    void OnEnable() override { calls.push_back(label_ + ".OnEnable"); }
    void Start() override { calls.push_back(label_ + ".Start"); }
    void Update() {
        calls.push_back(label_ + ".Update");
        // A hook may clear itself: call a copy.
        if (auto hook = onUpdate) hook();
    }
    void FixedUpdate() { calls.push_back(label_ + ".FixedUpdate"); }
    void LateUpdate() { calls.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label_ + ".OnDestroy"); }
    // Runs inside Update, after the log entry, which lets a test act in the middle of a frame.
    // Empty means nothing extra happens.
    std::function<void()> onUpdate;

private:
    std::string label_;
};

// No per-frame hooks at all: never enters a phase list.
class Quiet : public Component {};

class LifecycleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, FirstFramesRunHooksInOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    // On an active object AddComponent itself runs Awake and OnEnable; Start is held back until
    // the first frame.
    EXPECT_EQ(calls, (CallLog{"a.Awake", "a.OnEnable"}));
    calls.clear();
    // 1/50 s frames: exactly one fixed step each.
    Frames(2, 0.02);
    EXPECT_EQ(calls, (CallLog{"a.Start", "a.Update", "a.FixedUpdate", "a.LateUpdate", "a.Update", "a.FixedUpdate",
                              "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeNotFrames) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    Frames(60);  // one second at 60 Hz
    // One second holds 50 steps of 0.02 s, so 60 frames cannot all have one and some run none.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 50);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 60);
    calls.clear();
    Time::SetTimeScale(0.f);
    Frames(30);
    // At scale 0 game time stands still and no step falls due, but Update still runs in each of
    // the 30 frames.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 30);
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Probe>("c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(calls.empty());
    Frames(1);
    // Neither adding the component nor running a frame wakes it while its parent is inactive.
    EXPECT_TRUE(calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(calls, (CallLog{"c.Awake", "c.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (CallLog{"c.OnDisable", "c.OnEnable"}));  // Awake only once, Start not yet
    calls.clear();
    Frames(1, 0.001);
    EXPECT_EQ(calls, (CallLog{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateJoinFromTheNextPhase) {
    GameObject* a = GameObject::Create("a");
    Probe* pa = a->AddComponent<Probe>("a");
    Frames(1, 0.001);
    calls.clear();
    pa->onUpdate = [&] {
        // Without this reset a new b would be created on each later update.
        pa->onUpdate = nullptr;
        GameObject::Create("b")->AddComponent<Probe>("b");
    };
    Frames(1, 0.001);
    // b wakes inside a's Update and misses that phase. Its Start still runs in this frame, before
    // LateUpdate, the first phase it joins.
    EXPECT_EQ(calls, (CallLog{"a.Update", "b.Awake", "b.OnEnable", "b.Start", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToEndOfFrame) {
    GameObject* a = GameObject::Create("a");
    Probe* pa = a->AddComponent<Probe>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Probe>("b");
    WeakRef<GameObject> weakB(b);
    Frames(1, 0.001);
    calls.clear();
    pa->onUpdate = [&] {
        pa->onUpdate = nullptr;
        Object::Destroy(b);
        EXPECT_TRUE(weakB);  // still alive until the end of the frame
    };
    Frames(1, 0.001);
    // The destroyed b still gets its Update and LateUpdate for this frame; OnDisable and OnDestroy
    // follow only after the last phase.
    EXPECT_EQ(calls, (CallLog{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(weakB);
    calls.clear();
    Frames(1, 0.001);
    EXPECT_EQ(calls, (CallLog{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndClearsWeakRefs) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    Probe* probe = c->AddComponent<Probe>("c");
    WeakRef<Probe> weakProbe(probe);
    WeakRef<GameObject> weakChild(c);
    // Only the parent is named here; the child and its component have to go with it, and each weak
    // reference must then test false.
    Object::Destroy(p);
    Frames(1, 0.001);
    EXPECT_FALSE(weakProbe);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(calls.back(), "c.OnDestroy");
    EXPECT_TRUE(scene.objects().empty());
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameHooksAndStartWaitsForEnable) {
    GameObject* a = GameObject::Create("a");
    Probe* p = a->AddComponent<Probe>("a");
    p->SetEnabled(false);
    Frames(1, 0.001);
    // The component was disabled before its first frame, so OnDisable came at once and Start is
    // still owed. Enabling it later gives OnEnable first, then that Start.
    EXPECT_EQ(calls, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    calls.clear();
    p->SetEnabled(true);
    Frames(1, 0.001);
    EXPECT_EQ(calls, (CallLog{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksCostNothingPerFrame) {
    for (int i = 0; i < 10; ++i) GameObject::Create("q")->AddComponent<Quiet>();
    Frames(1);
    EXPECT_EQ(scene.PhaseListSize(FramePhase::Update), 0u);
    GameObject::Create("a")->AddComponent<Probe>("a");
    Frames(1);
    // The ten Quiet components are still in the scene, yet the list holds just the one Probe.
    EXPECT_EQ(scene.PhaseListSize(FramePhase::Update), 1u);
}

TEST_F(LifecycleTest, TimedDestroyWaitsForGameTime) {
    GameObject* a = GameObject::Create("a");
    WeakRef<GameObject> weak(a);
    Object::Destroy(a, 0.5f);
    // 0.5 s is 30 frames at 60 Hz: after 29 frames about 0.483 s have passed and the object must
    // still live.
    Frames(29);
    EXPECT_TRUE(weak);
    Frames(1);
    EXPECT_FALSE(weak);
}

// Records, in Awake, whether its object's first child is active in the hierarchy.
class ChildWatcher : public Component {
public:
    void Awake() override {
        Transform* child = transform()->GetChild(0);
        // A missing child leaves the result false, so the test cannot pass by accident.
        childActiveInAwake = child && child->gameObject()->activeInHierarchy();
    }
    bool childActiveInAwake = false;
};

TEST_F(LifecycleTest, AParentsHooksSeeItsChildrenAlreadyActive) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Probe>("c");
    auto* watcher = parent->AddComponent<ChildWatcher>();
    // The child must already count as active when the parent's Awake runs, although the child's
    // own hooks must still run, once each.
    parent->SetActive(true);
    EXPECT_TRUE(watcher->childActiveInAwake);
    EXPECT_EQ(calls, (CallLog{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AHookThatDeactivatesAChildStopsItsActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Probe>("c");
    Probe* p = parent->AddComponent<Probe>("p");
    (void)p;
    struct Hider : Component {
        // Runs while the parent is being activated, before the child's hooks. The activation must
        // notice the change and skip the child, so neither c.Awake nor c.OnEnable is logged.
        void Awake() override { transform()->GetChild(0)->gameObject()->SetActive(false); }
    };
    parent->AddComponent<Hider>();
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(calls, (CallLog{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    calls.clear();
    a->transform()->SetParent(off->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    // The hook runs inside SetParent, without waiting for a frame, and the component is only
    // disabled, not destroyed.
    EXPECT_EQ(calls, (CallLog{"a.OnDisable"}));
}

}  // namespace
}  // namespace engine::test
