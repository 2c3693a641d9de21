// Templates: object trees from JSON, references by local id, nested templates with overrides,
// and the one-line errors of bad content with the rest still loaded.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"

namespace engine::test {
namespace {

// Checks how prefab files become object trees, and what is reported when a file is bad. Each test
// writes its JSON first, loads it through Resources and inspects the tree, because a loaded path
// is cached and a failed one is remembered too. A loaded template stays asleep, so hooks show up
// in the Probe log only after Instantiate makes a copy and a frame runs. Error tests create their
// ErrorCapture before the load, and compare the lines word for word or by their beginning.
class TemplateTest : public ContentTest {};

TEST_F(TemplateTest, TemplateIsAnInactiveTreeKeptAcrossSceneLoadsAndNeverWoken) {
    content.Write("Prefabs/Door.json", R"({
        "tag": "Door", "layer": "Water", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "components": [{"type": "Probe", "label": "door", "value": 4}],
        "children": [{"name": "Handle", "active": false, "layer": 3}]
    })");
    GameObject* door = Resources::Load<GameObject>("Prefabs/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name(), "Door");  // a file's root is named after the file
    EXPECT_EQ(door->tag(), "Door");
    // The file names the layer as "Water", which resolves to 4. The child below gives its layer as
    // a plain number, and both forms are accepted.
    EXPECT_EQ(door->layer(), 4);
    EXPECT_EQ(door->transform()->localPosition(), Vec3(1, 2, 3));
    // Turning Euler angles into a quaternion rounds, so the angle between the two rotations is
    // compared instead of their components.
    EXPECT_NEAR(AngleBetween(door->transform()->localRotation(), EulerToQuat({0, 90, 0})), 0.f, 1e-3f);
    EXPECT_EQ(door->transform()->localScale(), Vec3(2.f));
    EXPECT_TRUE(door->activeSelf());
    // The template keeps its own active flag, yet counts as inactive in the hierarchy. This is
    // what keeps its hooks quiet while a copy can still wake up.
    EXPECT_FALSE(door->activeInHierarchy());
    EXPECT_TRUE(door->IsDontDestroyOnLoad());
    ASSERT_EQ(door->transform()->childCount(), 1);
    GameObject* handle = door->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(handle->name(), "Handle");
    EXPECT_FALSE(handle->activeSelf());
    EXPECT_EQ(handle->layer(), 3);
    EXPECT_EQ(door->GetComponent<Probe>()->value, 4);
    EXPECT_TRUE(Probe::Calls().empty());

    // Cached and shared; survives a scene unload.
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Door"), door);
    // Stands in for a scene change. The template stays because it is marked to survive loads, so
    // the pointers handed out earlier remain valid.
    scene.UnloadAllButPersistent();
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Door"), door);
    // Asking for a component type gives the component on the root of the same cached tree, not a
    // second copy.
    EXPECT_EQ(Resources::Load<Probe>("Prefabs/Door"), door->GetComponent<Probe>());
    // Gives late hooks a chance to run; an empty log after two frames shows that the template is
    // not picked up by the frame loop either.
    Frames(2);
    EXPECT_TRUE(Probe::Calls().empty());
}

TEST_F(TemplateTest, LocalIdsResolveToTheRightObjectsAndComponents) {
    // Objects and components share one set of ids, and the type of the field decides what an id
    // becomes. The root's fields point to "#child" and "#b", which come later in the file, so
    // references can be resolved only once the whole tree is built.
    content.Write("Prefabs/Refs.json", R"({
        "id": "root",
        "components": [{"type": "AllKinds", "id": "a",
            "objectRef": "#child", "rawObject": "#b", "transformRef": "#child",
            "peer": "#b", "weakPeer": "#child", "peers": ["#a", "#b", null]}],
        "children": [{"id": "child", "name": "Child",
            "components": [{"type": "AllKinds", "id": "b", "peer": "#a", "objectRef": "#root"}]}]
    })");
    GameObject* root = Resources::Load<GameObject>("Prefabs/Refs");
    ASSERT_NE(root, nullptr);
    GameObject* child = root->transform()->Find("Child")->gameObject();
    auto* a = root->GetComponent<AllKinds>();
    auto* b = child->GetComponent<AllKinds>();
    EXPECT_EQ(a->objectRef.Get(), child);
    EXPECT_EQ(a->rawObject, child);  // a component id names its object where an object is wanted
    EXPECT_EQ(a->transformRef, child->transform());
    EXPECT_EQ(a->peer, b);
    EXPECT_EQ(a->weakPeer.Get(), b);  // an object id names its component where a component is wanted
    // The null in the array keeps its place as a nullptr, so the entries keep their positions.
    EXPECT_EQ(a->peers, (std::vector<AllKinds*>{a, b, nullptr}));
    EXPECT_EQ(b->peer, a);
    EXPECT_EQ(b->objectRef.Get(), root);
}

TEST_F(TemplateTest, CreationHooksSeeFilledFieldsAndResolvedReferences) {
    // The two Probes point to each other, so no creation order could satisfy both if references
    // were filled as each one is built. The log proves they are filled beforehand: "Awake A"
    // prints other=B before B has woken.
    content.Write("Prefabs/Pair.json", R"({
        "components": [{"type": "Probe", "id": "first", "label": "A", "value": 1, "other": "#second"}],
        "children": [{"components": [{"type": "Probe", "id": "second", "label": "B", "value": 2, "other": "#first"}]}]
    })");
    GameObject* t = Resources::Load<GameObject>("Prefabs/Pair");
    ASSERT_NE(t, nullptr);
    Instantiate(t);
    // Start belongs to the frame loop, so without this frame the last two entries would be
    // missing.
    Frames(1);
    EXPECT_EQ(Probe::Calls(),
              (std::vector<std::string>{"Awake A 1 other=B", "OnEnable A", "Awake B 2 other=A", "OnEnable B",
                                        "Start A", "Start B"}));
}

TEST_F(TemplateTest, NestedTemplateWithOverrides) {
    content.Write("Prefabs/Blade.json", R"({
        "id": "blade",
        "components": [{"type": "Probe", "id": "rotor", "label": "rotor", "value": 1}],
        "children": [{"name": "Tip", "id": "tip"}]
    })");
    // Ids of a nested template are reached through the id of the instance: "#left/rotor" is the
    // rotor inside the instance called left. In overrides the keys are ids of the nested file,
    // such as "#rotor", while a reference in a value, such as "#hub", is looked up in the outer
    // file.
    content.Write("Prefabs/Fan.json", R"({
        "components": [{"type": "Probe", "id": "hub", "label": "hub", "other": "#left/rotor"}],
        "children": [
            {"template": "Prefabs/Blade", "id": "left", "name": "Left", "transform": {"position": [-1, 0, 0]},
             "overrides": {"#rotor": {"value": 5, "other": "#hub"}, "#tip": {"active": false}},
             "children": [{"name": "Extra"}]},
            {"template": "Prefabs/Blade", "id": "right", "transform": {"position": [1, 0, 0]}}
        ]
    })");
    ErrorCapture errors;
    GameObject* fan = Resources::Load<GameObject>("Prefabs/Fan");
    ASSERT_NE(fan, nullptr);
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    ASSERT_EQ(fan->transform()->childCount(), 2);
    GameObject* left = fan->transform()->GetChild(0)->gameObject();
    GameObject* right = fan->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(left->name(), "Left");
    // The right instance sets no name, so it keeps the one that Blade's root has from its file.
    EXPECT_EQ(right->name(), "Blade");
    EXPECT_EQ(left->transform()->localPosition(), Vec3(-1, 0, 0));
    auto* hub = fan->GetComponent<Probe>();
    auto* leftRotor = left->GetComponent<Probe>();
    auto* rightRotor = right->GetComponent<Probe>();
    EXPECT_EQ(leftRotor->value, 5);
    EXPECT_EQ(leftRotor->label, "rotor");  // not overridden: the nested template's value
    EXPECT_EQ(leftRotor->other, hub);
    // The right rotor still has Blade's own value of 1 while the left has 5, so overrides touch a
    // single instance and do not leak into the nested template or its other instances.
    EXPECT_EQ(rightRotor->value, 1);
    EXPECT_EQ(rightRotor->other, nullptr);
    EXPECT_EQ(hub->other, leftRotor);
    // An override key may name an object as well as a component; here it switches off the left Tip
    // only.
    EXPECT_FALSE(left->transform()->Find("Tip")->gameObject()->activeSelf());
    EXPECT_TRUE(right->transform()->Find("Tip")->gameObject()->activeSelf());
    // Children listed on the instance are added to those of the nested template: the left instance
    // has both Tip and Extra.
    EXPECT_NE(left->transform()->Find("Extra"), nullptr);
}

TEST_F(TemplateTest, TemplateThatIncludesItselfIsReportedNotRecursed) {
    // Loading this file asks for the same file while it is still being built, so the load has to
    // notice that it is in progress. Otherwise it would recurse without end.
    content.Write("Prefabs/Loop.json", R"({"children": [{"template": "Prefabs/Loop"}]})");
    ErrorCapture errors;
    GameObject* loop = Resources::Load<GameObject>("Prefabs/Loop");
    ASSERT_NE(loop, nullptr);
    // Only the offending child is dropped; the outer template is still delivered.
    EXPECT_EQ(loop->transform()->childCount(), 0);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0],
              "content/Prefabs/Loop.json: children[0].template: template \"Prefabs/Loop\" includes itself; "
              "instance skipped");
}

// Each case holds exactly one mistake, next to a root Probe with value 3 and no reference, because
// the loop expects one error line and then checks that Probe. A new case must keep to this, and
// needs a name of its own, since the name becomes the file path and loaded paths are cached.
TEST_F(TemplateTest, BadContentIsOneLineNamingFileAndFieldAndTheRestLoads) {
    // The error field holds only the part after the file name. The loop puts
    // "content/Prefabs/<name>.json: " in front of it.
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"UnknownComponent", R"({"components": [{"type": "Nope"}, {"type": "Probe", "value": 3}]})",
         "components[0].type: unknown component type \"Nope\"; skipped"},
        {"UnknownField", R"({"components": [{"type": "Probe", "valeu": 9, "value": 3}]})",
         "components[0].valeu: Probe has no field \"valeu\""},
        {"WrongType", R"({"components": [{"type": "Probe", "value": 3, "label": 12}]})",
         "components[0].label: expected a string, got an integer"},
        {"DanglingId", R"({"components": [{"type": "Probe", "value": 3}],
            "children": [{"components": [{"type": "Probe", "other": "#nope"}]}]})",
         "children[0].components[0].other: no object or component with id \"#nope\" in this template"},
        {"MissingAsset",
         R"({"components": [{"type": "Probe", "value": 3}, {"type": "AllKinds", "record": "Datas/Gone"}]})",
         "components[1].record: no asset at \"Datas/Gone\""},
        {"MissingTemplate",
         R"({"components": [{"type": "Probe", "value": 3}, {"type": "AllKinds", "peer": "Prefabs/Gone"}]})",
         "components[1].peer: no template at \"Prefabs/Gone\""},
        {"PathLeavesRoot",
         R"({"components": [{"type": "Probe", "value": 3}, {"type": "AllKinds", "record": "../secret"}]})",
         "components[1].record: \"../secret\": resource paths may not leave the content folder ('..')"},
        {"RefOfWrongType",
         R"({"components": [{"type": "Probe", "id": "p", "value": 3}, {"type": "AllKinds", "peer": "#p"}]})",
         "components[1].peer: the reference does not name a AllKinds"},
        {"UnknownLayer", R"({"layer": "Lava", "components": [{"type": "Probe", "value": 3}]})",
         "layer: unknown layer \"Lava\""},
        {"UnknownObjectKey", R"({"compnents": [], "components": [{"type": "Probe", "value": 3}]})",
         "compnents: unknown key \"compnents\" (an object has id, name, tag, layer, active, transform, "
         "components, "
         "children)"},
        {"DuplicateId", R"({"id": "x", "components": [{"type": "Probe", "id": "x", "value": 3}]})",
         "components[0].id: duplicate id \"x\""},
        {"AbstractComponent", R"({"components": [{"type": "AbstractThing"}, {"type": "Probe", "value": 3}]})",
         "components[0].type: component type \"AbstractThing\" is abstract and cannot be created; skipped"},
        {"MissingNested",
         R"({"components": [{"type": "Probe", "value": 3}], "children": [{"template": "Prefabs/Gone"}]})",
         "children[0].template: no template at \"Prefabs/Gone\"; instance skipped"},
        {"BadOverride", R"({"components": [{"type": "Probe", "value": 3}],
            "children": [{"template": "Prefabs/Part", "overrides": {"#part": {"valu": 1}}}]})",
         "children[0].overrides.#part.valu: Probe has no field \"valu\""},
    };
    // Needed by the BadOverride case, which nests this file and addresses its Probe as "#part".
    // Without it, that case would report a missing template instead of the misspelt field.
    content.Write("Prefabs/Part.json", R"({"components": [{"type": "Probe", "id": "part"}]})");
    for (const Case& c : cases) {
        // Adds the case name to failures inside this iteration, which would otherwise all point to
        // the same lines.
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Prefabs/") + c.name;
        content.Write(path + ".json", c.json);
        ErrorCapture errors;
        GameObject* t = Resources::Load<GameObject>(path);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(errors.lines.size(), 1u) << errors.All();
        EXPECT_EQ(errors.lines[0], "content/" + path + ".json: " + c.error);
        // Finds the Probe on the root even where a bad component stands before it, as in
        // UnknownComponent, so skipping one entry must not end the list.
        auto* probe = t->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->value, 3);
        EXPECT_EQ(probe->other, nullptr);
    }
}

TEST_F(TemplateTest, MalformedJsonNamesLineAndColumnAndYieldsNoTemplate) {
    // On the third line the brace follows two spaces, the quoted key, a colon, a space, the
    // bracket and another space, which puts it in column 19.
    content.Write("Prefabs/Broken.json", "{\n  \"name\": \"x\",\n  \"components\": [ }\n}\n");
    ErrorCapture errors;
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Broken"), nullptr);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].rfind("content/Prefabs/Broken.json: line 3, column 19: syntax error", 0), 0u)
        << errors.lines[0];
    // Reported once, however often it is asked for.
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Broken"), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);

    // A number beyond a double is a parse error too, not an abort.
    content.Write("Prefabs/Huge.json", "{\n  \"name\": \"x\",\n  \"layer\": 1e400\n}\n");
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Huge"), nullptr);
    // The same capture is still in use, so the line for Broken is counted here as well.
    ASSERT_EQ(errors.lines.size(), 2u);
    // The column is where the number starts. 1e400 is far above the largest double, about 1.8e308.
    EXPECT_EQ(errors.lines[1].rfind("content/Prefabs/Huge.json: line 3, column 12: number overflow", 0), 0u)
        << errors.lines[1];
}

TEST_F(TemplateTest, NestingIsLimitedSoDeepFilesAreRefusedNotAStackOverflow) {
    // Each level opens an object and an array, so it counts twice. 90 levels and the leaf object
    // make 181, under the limit of 200; 5000 levels make 10001. A level count of 100 would already
    // give 201 and be refused.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
        text += R"({"name": "leaf"})";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    content.Write("Prefabs/Deep.json", nested(90));
    content.Write("Prefabs/TooDeep.json",
                  "// a comment with a stray \" and [ does not count\n" + nested(5000));
    ErrorCapture errors;
    EXPECT_NE(Resources::Load<GameObject>("Prefabs/Deep"), nullptr) << errors.All();
    EXPECT_TRUE(errors.lines.empty()) << errors.All();
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/TooDeep"), nullptr);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "content/Prefabs/TooDeep.json: line 2: nested deeper than 200 levels");
}

// Sets the quiet calls against the loud ones: TryLoad and Exists leave no line for a missing file,
// while each failing Load adds one. Three different failures are told apart: no file, a file of
// another kind, and a template without the wanted component.
TEST_F(TemplateTest, MissingTemplateOrWrongKindYieldsNullptrWithAnError) {
    content.Write("Datas/Rec.json", R"({"type": "TestRecord", "ID": "r"})");
    content.Write("Prefabs/Probe.json", R"({"components": [{"type": "Probe"}]})");
    ErrorCapture errors;
    EXPECT_EQ(Resources::TryLoad<Probe>("Prefabs/Nothing"), nullptr);  // quiet: the caller reports it
    EXPECT_FALSE(Resources::Exists("Prefabs/Nothing"));
    EXPECT_NE(Resources::TryLoad<Probe>("Prefabs/Probe"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Datas/Rec"), nullptr);
    // The file was loaded successfully as a Probe just before, so a cached template must still be
    // checked against the type now asked for.
    EXPECT_EQ(Resources::Load<AllKinds>("Prefabs/Probe"), nullptr);
    // Comparing the whole list fixes count and order, so a line from one of the quiet calls would
    // fail here too.
    EXPECT_EQ(errors.lines,
              (std::vector<std::string>{
                  "content/Prefabs/Nothing.json: no template at \"Prefabs/Nothing\"",
                  "content/Datas/Rec.json: \"Datas/Rec\" holds a record of type TestRecord, not a template",
                  "content/Prefabs/Probe.json: the template's root has no AllKinds component",
              }));
}

}  // namespace
}  // namespace engine::test
