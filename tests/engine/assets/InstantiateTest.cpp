// Instantiate: deep copies through the registry with references inside the copy remapped and
// references outside it kept; the copy wakes with its fields set.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"

namespace engine::test {
namespace {

// Templates are written as JSON through content, loaded with Resources::Load, and the loaded
// original is then compared with what Instantiate returns. Pointer comparisons separate a remapped
// reference from a kept one. The wake-up order is read from Probe::Calls(), one list shared by all
// probes. Loading a template adds nothing to it, so it holds only the calls of live copies, and a
// test clears it before the copy it wants to observe.
class InstantiateTest : public ContentTest {};

/// Has no registry entry: Instantiate cannot copy it.
class Unregistered : public Component {};

TEST_F(InstantiateTest, DeepCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    content.Write("Datas/R.json", R"({"type": "TestRecord", "ID": "r"})");
    content.Write("Prefabs/Other.json", R"({"components": [{"type": "AllKinds"}]})");
    // The ids point both ways across the tree: the root component refers forward to #b and #child,
    // which appear later in the file, and the child refers back to #a. References can therefore be
    // settled only once the whole tree exists.
    content.Write("Prefabs/Tree.json", R"({
        "tag": "Player", "layer": 5, "transform": {"position": [1, 0, 0], "scale": [2, 2, 2]},
        "components": [{"type": "AllKinds", "id": "a", "i": 11, "s": "copied", "q": [0, 45, 0], "mood": "Angry",
            "spring": {"force": 4, "steps": [1, 2, 3]}, "peer": "#b", "weakPeer": "#a", "peers": ["#a", "#b"],
            "transformRef": "#child", "objectRef": "Prefabs/Other", "record": "Datas/R", "enabled": false,
            "level": 6}],
        "children": [{"id": "child", "name": "Child", "active": false,
            "components": [{"type": "AllKinds", "id": "b", "peer": "#a", "rawObject": "#child"}]}]
    })");
    GameObject* original = Resources::Load<GameObject>("Prefabs/Tree");
    ASSERT_NE(original, nullptr);
    GameObject* outside = GameObject::Create("Outside");
    // This is the outside reference that is not an asset: a plain scene object, set in code
    // because the file gives the root component no rawObject.
    original->GetComponent<AllKinds>()->rawObject = outside;

    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = Instantiate(original, parent->transform());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Tree");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(copy->transform()->localScale(), Vec3(2.f));
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 5);
    // The loaded original reports itself inactive in the hierarchy, as the last check shows, so
    // the copy must take this state from its place under parent and not from its source.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->IsDontDestroyOnLoad());
    // Find has to see inactive children too, because Child is switched off in the file.
    GameObject* child = copy->transform()->Find("Child")->gameObject();
    EXPECT_FALSE(child->activeSelf());

    auto* oa = original->GetComponent<AllKinds>();
    auto* ob = original->transform()->GetChild(0)->gameObject()->GetComponent<AllKinds>();
    auto* a = copy->GetComponent<AllKinds>();
    auto* b = child->GetComponent<AllKinds>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, oa);
    EXPECT_FALSE(a->enabled());
    EXPECT_EQ(a->i, 11);
    EXPECT_EQ(a->s, "copied");
    EXPECT_EQ(a->q, oa->q);
    EXPECT_EQ(a->mood, Mood::Angry);
    EXPECT_EQ(a->spring.steps, (std::vector<int>{1, 2, 3}));
    // level is registered as a property with a getter, so this covers a value that is not copied
    // as a plain member.
    EXPECT_EQ(a->level(), 6);
    // Inside the tree: the copy's own objects.
    EXPECT_EQ(a->peer, b);
    EXPECT_EQ(a->weakPeer.Get(), a);
    EXPECT_EQ(a->peers, (std::vector<AllKinds*>{a, b}));
    EXPECT_EQ(a->transformRef, child->transform());
    EXPECT_EQ(b->peer, a);
    EXPECT_EQ(b->rawObject, child);
    // Outside it: the same objects and assets as the original's.
    EXPECT_EQ(a->rawObject, outside);
    EXPECT_EQ(a->objectRef.Get(), Resources::Load<GameObject>("Prefabs/Other"));
    EXPECT_EQ(a->record, oa->record);
    // Without this check the comparison above would also pass if both records were null.
    EXPECT_NE(a->record, nullptr);
    // The original is untouched.
    EXPECT_EQ(oa->peer, ob);
    EXPECT_FALSE(original->activeInHierarchy());
}

TEST_F(InstantiateTest, CopyWakesWithFieldsSetAndTypedInstantiateReturnsItsComponent) {
    content.Write("Prefabs/P.json",
                  R"({"components": [{"type": "Probe", "label": "P", "value": 3, "other": "#q"}],
        "children": [{"components": [{"type": "DerivedProbe", "id": "q", "label": "Q", "extra": 1.5}]}]})");
    auto* probe = Resources::Load<Probe>("Prefabs/P");
    ASSERT_NE(probe, nullptr);
    // other is held as a Probe pointer, while #q names a DerivedProbe, so the cast recovers the
    // real type.
    auto* derived = dynamic_cast<DerivedProbe*>(probe->other);
    ASSERT_NE(derived, nullptr);

    DerivedProbe* copyQ = Instantiate(derived);
    ASSERT_NE(copyQ, nullptr);
    EXPECT_NE(copyQ, derived);
    EXPECT_EQ(copyQ->extra, 1.5f);
    EXPECT_EQ(copyQ->label, "Q");
    // The whole tree of the component's object is copied (here the child object only).
    EXPECT_EQ(copyQ->transform()->parent(), nullptr);
    // The probe logs its label, value and other as they are at Awake. Q has neither value nor
    // other in the file, hence 0 and null.
    EXPECT_EQ(Probe::Calls(), (std::vector<std::string>{"Awake Q 0 other=null", "OnEnable Q"}));

    Probe::Calls().clear();
    Probe* copyP = Instantiate(probe);
    EXPECT_EQ(copyP->other->transform()->parent(), copyP->transform());
    // P already sees other=Q in its Awake although Q wakes later. Fields and references of the
    // whole tree must be in place before the first Awake runs.
    EXPECT_EQ(Probe::Calls(), (std::vector<std::string>{"Awake P 3 other=Q", "OnEnable P",
                                                        "Awake Q 0 other=null", "OnEnable Q"}));
}

TEST_F(InstantiateTest, PlacedCopyAndInactiveParent) {
    content.Write(
        "Prefabs/P.json",
        R"({"transform": {"position": [5, 5, 5]}, "components": [{"type": "Probe", "label": "P"}]})");
    GameObject* t = Resources::Load<GameObject>("Prefabs/P");
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The position and rotation are in world space and replace the template's own 5, 5, 5. Under a
    // parent at x = 10 the local x becomes 1 - 10 = -9; read as a local position, the copy would
    // end up at x = 11.
    GameObject* placed = Instantiate(t, Vec3(1, 2, 3), EulerToQuat({0, 90, 0}), parent->transform());
    EXPECT_NEAR(glm::length(placed->transform()->position() - Vec3(1, 2, 3)), 0.f, 1e-5f);
    EXPECT_NEAR(AngleBetween(placed->transform()->rotation(), EulerToQuat({0, 90, 0})), 0.f, 1e-3f);

    // Drops the calls logged by the placed copy, which woke at once under its active parent.
    Probe::Calls().clear();
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    GameObject* copy = Instantiate(t, sleeping->transform());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_TRUE(Probe::Calls().empty());  // wakes when its parent does
    sleeping->SetActive(true);
    EXPECT_EQ(Probe::Calls(), (std::vector<std::string>{"Awake P 0 other=null", "OnEnable P"}));
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAnError) {
    GameObject* original = GameObject::Create("Mixed");
    original->AddComponent<Unregistered>();
    original->AddComponent<Probe>()->value = 8;
    ErrorCapture errors;
    GameObject* copy = Instantiate(original);
    // One component that cannot be copied does not stop the rest: the copy is still returned, and
    // the Probe added after it arrives with its value.
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    ASSERT_NE(copy->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 8);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Instantiate: 'Mixed': component of unregistered type"),
              std::string::npos);
    // The cast gives the null pointer a type, which the call needs to choose what to instantiate.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine::test
