#include "ToolkitTestSupport.h"
#include "toolkit/Common/AutoInstantiateSingletonOrvik.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/Common/Singleton.h"
#include "toolkit/Common/TypeName.h"

namespace OrvikExtension::test {
namespace {

engine::test::CallLog g_calls;

class TestManager : public Singleton<TestManager> {
public:
    std::string label;
    void SetUp() override {
        Singleton::SetUp();
        g_calls.push_back("SetUp " + gameObject()->name() +
                          (Ins() == this ? " registered" : " not registered"));
    }
};

// Its creation hook reaches Ins(), as managers that use each other do.
class SelfReferencingService : public AutoInstantiateSingletonOrvik<SelfReferencingService> {
public:
    void Awake() override { seenInAwake = Ins(); }
    SelfReferencingService* seenInAwake = nullptr;
};

template <class T>
struct Box {};

using SingletonTest = ToolkitTest;

TEST_F(SingletonTest, ASceneSingletonRegistersBeforeSetUpAndASecondTakesOver) {
    g_calls.clear();
    EXPECT_EQ(TestManager::Ins(), nullptr);
    auto* first = engine::GameObject::Create("first")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Ins(), first);

    // An inactive object is not created yet: no registration until it is activated.
    engine::GameObject* later = engine::GameObject::Create("second");
    later->SetActive(false);
    auto* second = later->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Ins(), first);
    later->SetActive(true);
    EXPECT_EQ(TestManager::Ins(), second);
    EXPECT_EQ(g_calls, (engine::test::CallLog{"SetUp first registered", "SetUp second registered"}));

    // Destroying the one that is not registered changes nothing; destroying the registered
    // one leaves none (the first does not come back).
    engine::Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(TestManager::Ins(), second);
    engine::Object::Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(TestManager::Ins(), nullptr);
}

TEST_F(SingletonTest, ASelfCreatingSingletonIsRecreatedWithTheSameNameAfterItsObjectIsDestroyed) {
    EXPECT_FALSE(OrvikEManager::HasInstance());
    OrvikEManager* manager = OrvikEManager::Ins();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(OrvikEManager::Ins(), manager);
    engine::GameObject* go = manager->gameObject();
    EXPECT_EQ(go->name(), "[Orvik Extension] OrvikEManager");
    EXPECT_TRUE(go->IsDontDestroyOnLoad());
    EXPECT_TRUE(go->activeInHierarchy());
    const int firstId = go->GetInstanceID();

    // It survives a scene load...
    scene.UnloadAllButPersistent();
    EXPECT_EQ(OrvikEManager::Ins(), manager);

    // ...but if it is destroyed anyway, the next use creates a fresh one.
    engine::Object::Destroy(go);
    Frames(1);
    EXPECT_FALSE(OrvikEManager::HasInstance());
    OrvikEManager* fresh = OrvikEManager::Ins();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), "[Orvik Extension] OrvikEManager");
    EXPECT_NE(fresh->gameObject()->GetInstanceID(), firstId);
    EXPECT_EQ(fresh->numPaused, 0);
    EXPECT_EQ(scene.objects().size(), 1u);
}

TEST_F(SingletonTest, ASelfCreatingSingletonIsRegisteredBeforeItsCreationHookRuns) {
    SelfReferencingService* service = SelfReferencingService::Ins();
    EXPECT_EQ(service->seenInAwake, service);
    EXPECT_EQ(scene.objects().size(), 1u);
    EXPECT_EQ(service->gameObject()->name(), "[Orvik Extension] SelfReferencingService");
}

TEST(TypeNameTest, NamesDropNamespacesButKeepTemplateArguments) {
    EXPECT_EQ(ReadableTypeName<OrvikEManager>(), "OrvikEManager");
    EXPECT_EQ(ReadableTypeName<int>(), "int");
    EXPECT_EQ(ReadableTypeName<Box<engine::Scene>>(), "Box<engine::Scene>");
}

}  // namespace
}  // namespace OrvikExtension::test
