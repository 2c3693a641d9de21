// Scenes: loading replaces every object not marked to survive, keeps settings sections as raw
// JSON, and a missing scene is an error that leaves the current scene alone.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"

namespace engine::test {
namespace {

// Checks scene loading by writing real files and then looking at what the engine built from them.
// The fixture puts a lamp prefab and a level scene into the content folder before each test; the
// test then calls Load for an immediate switch, or queues one with LoadDeferred and runs frames
// until it happens. Results are read from the shared scene and from the Probe call log, which
// lists hooks in the order they ran. That log is shared, so a test that compares a later stretch
// clears it first. Start hooks appear only once a frame has run.
class SceneLoaderTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        content.Write("Prefabs/Lamp.json", R"({"components": [{"type": "Probe", "label": "lamp"}]})");
        // The manager refers to "#lamp" before the lamp is declared, so the load works only if
        // references are resolved after the objects exist. The id belongs to the lamp object,
        // while Probe's field holds a component, so it has to end up at the lamp's Probe.
        content.Write("scenes/level.json", R"({
            "objects": [
                {"name": "Manager", "id": "manager", "components": [{"type": "Probe", "label": "M", "other": "#lamp"}]},
                {"template": "Prefabs/Lamp", "id": "lamp", "overrides": {}, "transform": {"position": [0, 3, 0]}},
                {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "H"}]}
            ],
            "sky": {"top": "#3060FF", "bottom": "#FFFFFF"},
            "fog": {"color": "#808080", "density": 0.02}
        })");
    }
};

TEST_F(SceneLoaderTest, LoadKeepsPersistentObjectsAndWakesTheNewOnes) {
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->MarkDontDestroyOnLoad();
    // The child is not marked itself; it has to survive through its marked parent.
    GameObject* keeperChild = GameObject::Create("KeeperChild", keeper->transform());
    GameObject* doomed = GameObject::Create("Doomed");
    // The weak reference turns false once its object is destroyed, so the test can ask about
    // Doomed without touching a dead pointer.
    WeakRef<GameObject> doomedRef(doomed);

    ASSERT_TRUE(SceneLoader::Load("level"));
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(scene.Find("Keeper"), keeper);
    EXPECT_EQ(scene.Find("KeeperChild"), keeperChild);
    GameObject* manager = scene.Find("Manager");
    // The scene gives this instance no name, so it goes by its prefab's file name, "Lamp".
    GameObject* lamp = scene.Find("Lamp");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(manager->transform()->parent(), nullptr);
    EXPECT_EQ(lamp->transform()->position(), Vec3(0, 3, 0));
    EXPECT_EQ(manager->GetComponent<Probe>()->other, lamp->GetComponent<Probe>());
    EXPECT_EQ(scene.Find("Hidden"), nullptr);  // inactive objects are not found, but exist
    Frames(1);
    // "Awake M" already prints other=lamp although the lamp wakes after it, which shows that
    // references are filled before the first Awake. Hidden's Probe is inactive and leaves no
    // entry.
    EXPECT_EQ(Probe::Calls(),
              (std::vector<std::string>{"Awake M 0 other=lamp", "OnEnable M", "Awake lamp 0 other=null",
                                        "OnEnable lamp", "Start M", "Start lamp"}));
    EXPECT_EQ(SceneLoader::activeSceneName(), "level");

    // Loading again replaces the scene's own objects.
    ASSERT_TRUE(SceneLoader::Load("level"));
    EXPECT_NE(scene.Find("Manager"), manager);
    // Two, not three, because Hidden's Probe is inactive and not counted. Four would mean the
    // first load's objects were still there.
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(SceneLoaderTest, SettingsSectionsAreKeptAsRawJson) {
    std::vector<std::string> loaded;
    auto connection =
        SceneLoader::OnSceneLoaded().Subscribe([&](const std::string& name) { loaded.push_back(name); });
    ASSERT_TRUE(SceneLoader::Load("level"));
    const nlohmann::json* fog = SceneLoader::Section("fog");
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ((*fog)["density"], 0.02);
    EXPECT_EQ((*SceneLoader::Section("sky"))["top"], "#3060FF");
    // "objects" is in the file but is not offered as a settings section, so it looks the same to
    // callers as "weather", which is absent: both give nullptr.
    EXPECT_EQ(SceneLoader::Section("objects"), nullptr);
    EXPECT_EQ(SceneLoader::Section("weather"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"level"});
}

TEST_F(SceneLoaderTest, MissingOrMalformedSceneFailsAndLeavesTheSceneAlone) {
    // The closing brace arrives while the array is still open. It is the 14th character of the
    // line, which is the column the error below must name.
    content.Write("scenes/broken.json", R"({"objects": [}")");
    GameObject* stay = GameObject::Create("Stay");
    ErrorCapture errors;
    EXPECT_FALSE(SceneLoader::Load("nowhere"));
    EXPECT_FALSE(SceneLoader::Load("broken"));
    EXPECT_FALSE(SceneLoader::Load("../etc"));
    EXPECT_EQ(scene.Find("Stay"), stay);
    // Stops the test here if the count is off, since the checks below index three entries.
    ASSERT_EQ(errors.lines.size(), 3u) << errors.All();
    EXPECT_EQ(errors.lines[0], "content/scenes/nowhere.json: no such scene");
    // rfind with position 0 returns 0 only if the line starts with this text, so the parser's own
    // wording after it is left open.
    EXPECT_EQ(errors.lines[1].rfind("content/scenes/broken.json: line 1, column 14: syntax error", 0), 0u)
        << errors.lines[1];
    // This name is refused as a name: the message has no file path, unlike the two above.
    EXPECT_EQ(errors.lines[2], "SceneLoader: \"../etc\" is not a scene name");
}

// Asks for a scene load from its Update and from its OnDestroy, as a restart button would.
class Switcher : public Component {
public:
    std::vector<std::string> loads;  // one per Update, in order
    std::string onDestroyLoad;
    void Update() {
        // All queued names are requested within one Update, so with two names the second request
        // meets the first still pending. The list is then cleared, and later frames ask for
        // nothing.
        for (auto& name : loads) SceneLoader::LoadDeferred(name);
        loads.clear();
    }
    void OnDestroy() override {
        Probe::Calls().push_back("OnDestroy switcher");
        // std::exchange takes the name and empties the member in one step, so the request is made
        // once.
        if (!onDestroyLoad.empty()) SceneLoader::LoadDeferred(std::exchange(onDestroyLoad, {}));
    }
};

// Three frames are traced. The first settles the new objects. In the second, Update asks for
// "other" then "level"; the frame's destroys run, the unload destroys the switcher, whose
// OnDestroy asks for "other" again, and "level" is loaded. In the third, the level's objects get
// their Start and are then replaced by "other".
TEST_F(SceneLoaderTest, DeferredLoadRunsAtTheEndOfTheFrameAfterTheDestroys) {
    content.Write("scenes/other.json", R"({"objects": [{"name": "Other"}]})");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->MarkDontDestroyOnLoad();
    auto* switcher = GameObject::Create("Switcher")->AddComponent<Switcher>();
    GameObject* queued = GameObject::Create("Queued");  // survives loads, but not its own destroy
    queued->MarkDontDestroyOnLoad();
    std::vector<std::string> warnings;
    auto logs = Log::OnLine().Subscribe([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    auto loaded = SceneLoader::OnSceneLoaded().Subscribe([&](const std::string& name) {
        // The frame's own destroys are done before the load begins.
        Probe::Calls().push_back("loaded " + name + (scene.Find("Queued") ? " (queued alive)" : ""));
    });
    // Writes a marker into the same log from the Commit stage, so the expected lists also prove
    // that a deferred load finishes before Commit.
    auto commit = FrameLoop::Get().AddSystem(LoopStage::Commit, [] { Probe::Calls().push_back("commit"); });
    Frames(1);
    Probe::Calls().clear();

    // A second request in the same frame replaces the first, with a warning.
    switcher->loads = {"other", "level"};
    Object::Destroy(queued);
    switcher->onDestroyLoad = "other";  // asked during the unload: runs at the next frame's end
    Frames(1);
    // No Start entries yet: objects woken at the end of a frame get Start in the next one. "loaded
    // level" without the suffix shows that Queued was already gone.
    EXPECT_EQ(Probe::Calls(), (std::vector<std::string>{"OnDestroy switcher", "Awake M 0 other=lamp",
                                                        "OnEnable M", "Awake lamp 0 other=null",
                                                        "OnEnable lamp", "loaded level", "commit"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(
        warnings[0],
        "SceneLoader: the load of \"level\" replaces the load of \"other\" requested earlier in this frame");
    EXPECT_EQ(scene.Find("Keeper"), keeper);
    EXPECT_NE(scene.Find("Manager"), nullptr);
    // The request made during the unload has to outlive the load that was running, or it would be
    // lost.
    EXPECT_EQ(SceneLoader::pendingSceneName(), "other");

    Probe::Calls().clear();
    Frames(1);
    EXPECT_EQ(Probe::Calls(), (std::vector<std::string>{"Start M", "Start lamp", "loaded other", "commit"}));
    EXPECT_EQ(scene.Find("Manager"), nullptr);
    EXPECT_NE(scene.Find("Other"), nullptr);
    EXPECT_EQ(scene.Find("Keeper"), keeper);
    EXPECT_EQ(SceneLoader::pendingSceneName(), "");
    // Still one warning: when OnDestroy asked for "other", the load of "level" was already under
    // way, so nothing pending was replaced.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SceneLoaderTest, ShippedEmptySceneBootsHeadless) {
    // Switches from the temporary folder to the repository's own content, so the scene tested is
    // the one that ships.
    ResourceStore::Default().SetContentRoot(OBBY_SOURCE_DIR "/content");
    ErrorCapture errors;
    ASSERT_TRUE(SceneLoader::Load("empty"));
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    EXPECT_FALSE(scene.RootObjects().empty());
    // These frames have no expectation after them; they only have to run through without crashing.
    Frames(3);
}

}  // namespace
}  // namespace engine::test
