// Destroys whose hooks re-parent, add components or destroy more: the rules of
// docs/architecture.md ("Destroying"), as a table of cases over one small fixture.
#include <algorithm>
#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/WeakRef.h"

namespace engine::test::destroy {
namespace {

// Checks which lifecycle calls run, in what order, and what survives when hooks change the scene
// in the middle of a destroy. Hooked components log to `calls`, enter and leave `enabledList`, and
// run one-shot callbacks that do the disturbing work. Build makes a settled scene with an empty
// log; a case then arms its hooks, destroys something, runs a frame and compares the log. Further
// frames and a scan of `enabledList` look for leftovers. Both globals outlive a test, so SetUp
// empties them.
CallLog calls;
// Stands for the engine's raw-pointer lists (renderers, canvases, cameras): a component joins
// on OnEnable and leaves on OnDisable, so a component freed without OnDisable dangles here.
std::vector<Component*> enabledList;

class Hooked : public Component {
public:
    explicit Hooked(std::string label) : label_(std::move(label)) {}
    void Awake() override { calls.push_back(label_ + ".Awake"); }
    void OnEnable() override {
        calls.push_back(label_ + ".OnEnable");
        enabledList.push_back(this);
    }
    void Update() { ++updates; }
    void OnDisable() override {
        calls.push_back(label_ + ".OnDisable");
        std::erase(enabledList, this);
        // The callback is moved into a local and the member emptied before the call. It therefore
        // runs once, even if this method is entered again from inside it, and it stays alive if it
        // gets this component freed. The log entry and list removal come first, so calls caused by
        // the hook are logged after this one.
        if (auto hook = std::exchange(onDisable, nullptr)) hook();
    }
    void OnDestroy() override {
        calls.push_back(label_ + ".OnDestroy");
        if (auto hook = std::exchange(onDestroy, nullptr)) hook();
    }
    std::function<void()> onDisable, onDestroy;
    int updates = 0;

private:
    std::string label_;
};

// land (root) > plat (a carrier); hero is a root of its own, outside the dying tree.
struct World {
    // Plain pointers that dangle once their object is destroyed; the tests take WeakRefs
    // beforehand to ask what is still alive.
    GameObject* land;
    GameObject* plat;
    GameObject* hero;
    Hooked* landHooks;
    Hooked* platHooks;
    Hooked* heroHooks;
};

struct DestroyCase {
    const char* name;
    // The hooks capture the World by reference, so it must stay in scope until the destroy has run
    // them.
    std::function<void(World&)> arrange;  // sets hooks, then the test destroys `land`
    CallLog expected;                     // hooks from the destroy on
    bool platSurvives;
    bool heroSurvives;
};

class DestroyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        calls.clear();
        enabledList.clear();
    }
    World Build() {
        World w{};
        w.land = GameObject::Create("land");
        w.plat = GameObject::Create("plat", w.land->transform());
        w.hero = GameObject::Create("hero");
        w.landHooks = w.land->AddComponent<Hooked>("land");
        w.platHooks = w.plat->AddComponent<Hooked>("plat");
        w.heroHooks = w.hero->AddComponent<Hooked>("hero");
        Frames(1);
        // Drops the Awake and OnEnable entries of the setup, so expected logs start at the
        // destroy.
        calls.clear();
        return w;
    }
    // Every pointer in the list must belong to a live, enabled component of the scene.
    void ExpectEnabledListSound() {
        // A listed pointer is only compared, never followed, so a freed component gives a failed
        // expectation instead of a read of freed memory. An enabled component missing from the
        // list is not noticed here; the count on each survivor covers that.
        for (Component* listed : enabledList) {
            bool found = false;
            for (auto& go : scene.objects())
                for (auto& c : go->components())
                    if (c.get() == listed) found = c->isActiveAndEnabled();
            EXPECT_TRUE(found) << "a freed or disabled component is still listed";
        }
    }
};

TEST_F(DestroyTest, HooksThatMoveOrAddDuringADestroyFollowTheRules) {
    const DestroyCase cases[] = {
        {"an object moved in by OnDisable dies whole",
         [](World& w) {
             // Hero arrives while the tree is still being disabled, so it joins that pass: its
             // OnDisable comes before the first OnDestroy.
             w.platHooks->onDisable = [&w] { w.hero->transform()->SetParent(w.plat->transform()); };
         },
         {"land.OnDisable", "plat.OnDisable", "hero.OnDisable", "land.OnDestroy", "plat.OnDestroy",
          "hero.OnDestroy"},
         false,
         false},
        {"an object moved in by OnDestroy dies whole",
         [](World& w) {
             // The disable pass is over by now, so hero gets its own OnDisable after
             // plat.OnDestroy, directly followed by its OnDestroy.
             w.platHooks->onDestroy = [&w] { w.hero->transform()->SetParent(w.plat->transform()); };
         },
         {"land.OnDisable", "plat.OnDisable", "land.OnDestroy", "plat.OnDestroy", "hero.OnDisable",
          "hero.OnDestroy"},
         false,
         false},
        {"a child moved out by its parent's OnDisable survives untouched",
         [](World& w) { w.landHooks->onDisable = [&w] { w.plat->transform()->SetParent(nullptr); }; },
         {"land.OnDisable", "land.OnDestroy"},
         true,
         true},
        {"a child moved out by its parent's OnDestroy survives whole",
         [](World& w) {
             // Plat was already disabled with the tree but not yet destroyed. Under the active
             // hero it is enabled again, hence the closing plat.OnEnable and no plat.OnDestroy.
             w.landHooks->onDestroy = [&w] { w.plat->transform()->SetParent(w.hero->transform()); };
         },
         {"land.OnDisable", "plat.OnDisable", "land.OnDestroy", "plat.OnEnable"},
         true,
         true},
        {"a child that leaves after its own OnDestroy still dies",
         [](World& w) { w.platHooks->onDestroy = [&w] { w.plat->transform()->SetParent(nullptr); }; },
         {"land.OnDisable", "plat.OnDisable", "land.OnDestroy", "plat.OnDestroy"},
         false,
         true},
        {"a component added by OnDisable dies with its object, unawoken",
         [](World& w) {
             w.landHooks->onDisable = [&w] {
                 for (int i = 0; i < 8; ++i) w.land->AddComponent<Hooked>("extra");  // reallocates the list
             };
         },
         {"land.OnDisable", "plat.OnDisable", "land.OnDestroy", "plat.OnDestroy"},
         false,
         true},
        {"a component added by OnDestroy dies with its object, unawoken",
         [](World& w) {
             w.platHooks->onDestroy = [&w] {
                 // Added after plat's own OnDestroy has begun; no "extra" entry may appear in the
                 // log, neither Awake nor OnDestroy.
                 for (int i = 0; i < 8; ++i) w.plat->AddComponent<Hooked>("extra");
             };
         },
         {"land.OnDisable", "plat.OnDisable", "land.OnDestroy", "plat.OnDestroy"},
         false,
         true},
        {"re-activating the dying tree from a hook changes nothing",
         [](World& w) {
             w.platHooks->onDisable = [&w] {
                 // On a healthy tree these toggles would call OnDisable and OnEnable again. The
                 // expected log has each OnDisable once and no OnEnable.
                 w.land->SetActive(false);
                 w.land->SetActive(true);
                 w.platHooks->SetEnabled(false);
                 w.platHooks->SetEnabled(true);
             };
         },
         {"land.OnDisable", "plat.OnDisable", "land.OnDestroy", "plat.OnDestroy"},
         false,
         true},
        {"an immediate destroy of the dying tree from its own hook is ignored",
         [](World& w) { w.platHooks->onDestroy = [&w] { w.land->scene()->DestroyImmediate(w.land); }; },
         {"land.OnDisable", "plat.OnDisable", "land.OnDestroy", "plat.OnDestroy"},
         false,
         true},
    };
    for (const DestroyCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Removes the previous case's survivors; anything this logs is dropped when Build clears
        // `calls`.
        scene.Clear();
        World w = Build();
        WeakRef<GameObject> land(w.land), plat(w.plat), hero(w.hero);
        WeakRef<Hooked> platHooks(w.platHooks), heroHooks(w.heroHooks);
        tc.arrange(w);
        Object::Destroy(w.land);
        Frames(1);
        EXPECT_EQ(calls, tc.expected);
        EXPECT_FALSE(land);
        EXPECT_EQ(static_cast<bool>(plat), tc.platSurvives);
        EXPECT_EQ(static_cast<bool>(hero), tc.heroSurvives);
        // What survives is whole: active, enabled, updating, listed once.
        for (auto* survivor : {platHooks.Get(), heroHooks.Get()}) {
            if (!survivor) continue;
            EXPECT_TRUE(survivor->gameObject()->activeInHierarchy());
            EXPECT_TRUE(survivor->isActiveAndEnabled());
            // Zero would mean a survivor was never enabled again after being moved, two that it
            // was enabled twice without a disable between.
            EXPECT_EQ(std::count(enabledList.begin(), enabledList.end(), survivor), 1);
            const int before = survivor->updates;
            Frames(1);
            // Exactly one update for one frame: a survivor must be neither dropped from the update
            // list nor entered twice.
            EXPECT_EQ(survivor->updates, before + 1);
        }
        Frames(2);  // freed components left in a phase list crash here under ASan
        ExpectEnabledListSound();
        size_t extras = 0;
        for (auto& go : scene.objects()) extras += go->components().size();
        // Each survivor keeps its single Hooked, so the sum is 2 when plat and hero live, 1 when
        // only hero does and 0 when neither does. A leftover object with components or a stray
        // "extra" would raise it.
        EXPECT_EQ(extras, static_cast<size_t>(tc.platSurvives) + static_cast<size_t>(tc.heroSurvives));
    }
}

// Here only plat's component dies, not its object. A sibling added from the hook is therefore
// awoken and enabled at once, between the two calls of the dying component, unlike the additions
// to a dying object above.
TEST_F(DestroyTest, DestroyingOneComponentKeepsItsObjectSound) {
    struct ComponentCase {
        const char* name;
        std::function<void(World&)> arrange;  // then the test destroys plat's component
        CallLog expected;
    };
    const ComponentCase cases[] = {
        {"OnDisable adds a sibling, which lives on",
         [](World& w) { w.platHooks->onDisable = [&w] { w.plat->AddComponent<Hooked>("sibling"); }; },
         {"plat.OnDisable", "sibling.Awake", "sibling.OnEnable", "plat.OnDestroy"}},
        {"OnDisable cycles its object's activity: the dying component stays disabled",
         [](World& w) {
             // The object's other components would follow this cycle, but the dying one must not:
             // a second OnDisable or an OnEnable would show in the log.
             w.platHooks->onDisable = [&w] {
                 w.plat->SetActive(false);
                 w.plat->SetActive(true);
             };
         },
         {"plat.OnDisable", "plat.OnDestroy"}},
        {"OnDestroy destroys its own object at once",
         [](World& w) { w.platHooks->onDestroy = [&w] { w.plat->scene()->DestroyImmediate(w.plat); }; },
         {"plat.OnDisable", "plat.OnDestroy"}},
    };
    for (const ComponentCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        scene.Clear();
        World w = Build();
        WeakRef<Hooked> platHooks(w.platHooks);
        tc.arrange(w);
        Object::Destroy(w.platHooks);
        Frames(1);
        EXPECT_EQ(calls, tc.expected);
        EXPECT_FALSE(platHooks);
        Frames(2);
        ExpectEnabledListSound();
    }
}

TEST_F(DestroyTest, ClearingTheSceneSurvivesHooksThatDestroyOtherRoots) {
    World w = Build();
    // Destroying land at once frees hero too, which the Clear still has on its list of roots.
    w.landHooks->onDestroy = [&w] { w.hero->scene()->DestroyImmediate(w.hero); };
    // Runs inside land's OnDestroy, through the immediate destroy of hero, and adds a new root
    // while Clear is still working. Clear has to remove that one too for the scene to end up
    // empty.
    w.heroHooks->onDestroy = [] { GameObject::Create("made while clearing")->AddComponent<Hooked>("late"); };
    scene.Clear();
    EXPECT_TRUE(scene.objects().empty());
    // Also covers the late component: if it was enabled at all, it must have been disabled again
    // before it was freed.
    EXPECT_TRUE(enabledList.empty());
}

}  // namespace
}  // namespace engine::test::destroy
