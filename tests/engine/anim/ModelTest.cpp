// The shipped character model and its animator controller, built and played headless.
#include <filesystem>
#include <fstream>
#include <set>

#include "AnimTestSupport.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelBuilder.h"
#include "engine/anim/ModelInstance.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Builds the shipped characters without a window, inspects their transform trees and materials,
// and plays their animator controller frame by frame. ModelTest prepares the type registrations
// and the content root and offers a helper that returns a finished character.
// CharacterControllerTest builds on it with one live character, steered through integer parameters
// and triggers, whose state name and raised events are read after a number of frames. The content
// root, the loaded resources and the controller cache are shared by the whole process, so each
// test sets or clears them itself. The validator test works on a copied folder because it adds
// broken files.
const char* kJoints[] = {"Root",          "Hips",          "Spine",         "Head",
                         "LeftUpperArm",  "LeftLowerArm",  "LeftHand",      "RightUpperArm",
                         "RightLowerArm", "RightHand",     "LeftUpperLeg",  "LeftLowerLeg",
                         "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};
// Only the presence of these names is checked, so a model may offer more attachment points.
const char* kAttachments[] = {"Hat", "Glasses", "Back", "Seat", "LeftFootSlot", "RightFootSlot"};

class ModelTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterAssetTypes();
        RegisterRenderTypes();
        RegisterAnimTypes();
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        // Makes each test load the controller again instead of getting one that an earlier test
        // left in the cache.
        AnimatorController::ClearCache();
    }
    void TearDown() override {
        SceneTest::TearDown();
        Resources::UnloadAll();
    }
    // An object carrying a model, an animator and hand IK, as a skin template would.
    GameObject* Character(const char* modelPath, const char* name = "Character") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* instance = go->AddComponent<ModelInstance>();
        instance->model = AssetRef<ModelAsset>(modelPath, Resources::Load<ModelAsset>(modelPath));
        go->AddComponent<Animator>()->SetControllerPath("Animations/Character");
        // Activation comes last, once the model and controller are in place. Several tests look up
        // nodes straight after this returns, without running a frame, so the parts must exist by
        // then.
        go->SetActive(true);
        return go;
    }
};

// Counts the node itself and everything below it: a bare root with two drawn children, one of
// which has a drawn child, gives 3.
int CountRenderers(Transform* t) {
    int n = t->gameObject()->GetComponent<MeshRenderer>() ? 1 : 0;
    for (Transform* c : t->children()) n += CountRenderers(c);
    return n;
}

TEST_F(ModelTest, CharacterHasEveryJointAndAttachmentPoint) {
    LogCatcher log;
    GameObject* go = Character("Models/Character");
    auto* instance = go->GetComponent<ModelInstance>();
    ASSERT_NE(instance->rigRoot(), nullptr);
    for (const char* joint : kJoints) EXPECT_NE(instance->FindNode(joint), nullptr) << joint;
    std::set<std::string> points;
    for (Transform* t : instance->AttachmentPoints()) points.insert(t->gameObject()->name());
    for (const char* name : kAttachments) EXPECT_TRUE(points.count(name)) << name;
    // A lower bound, so that small changes to the number of parts do not break the test.
    EXPECT_GT(CountRenderers(go->transform()), 30);
    Frames(2);
    // Every joint the controller animates is on the model.
    EXPECT_EQ(go->GetComponent<Animator>()->boundJointCount(),
              static_cast<int>(go->GetComponent<Animator>()->controller()->joints.size()));
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ModelTest, ProportionsAreThoseOfAToyFigure) {
    GameObject* go = Character("Models/Character");
    auto* instance = go->GetComponent<ModelInstance>();
    // Both boxes start inside out, so the first point taken in replaces both limits; the same
    // start on an untouched box would show as a hugely negative size.
    Bounds all{Vec3(1e9f), Vec3(-1e9f)};
    Bounds head{Vec3(1e9f), Vec3(-1e9f)};
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Children are pushed before the renderer check below, so parts under a joint that draws
        // nothing are still visited. The visiting order does not matter for a union of boxes.
        for (Transform* c : t->children()) stack.push_back(c);
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        if (!r) continue;
        const Bounds b = r->worldBounds();
        // Two opposite corners are enough to take in a whole axis-aligned box.
        all.Encapsulate(b.min);
        all.Encapsulate(b.max);
        if (t->IsChildOf(instance->FindNode("Head"))) {
            head.Encapsulate(b.min);
            head.Encapsulate(b.max);
        }
    }
    EXPECT_NEAR(all.min.y, 0.f, 0.01f);  // standing on its origin
    EXPECT_GT(all.size().y, 1.6f);
    EXPECT_LT(all.size().y, 2.0f);
    // A big head: about a third of the height.
    EXPECT_GT(head.size().y / all.size().y, 0.28f);
}

TEST_F(ModelTest, VariantsRecolourTheSameTreeAndShareMaterials) {
    GameObject* blue = Character("Models/Character", "Blue");
    GameObject* blue2 = Character("Models/Character", "Blue2");
    GameObject* red = Character("Models/CharacterRed", "Red");
    auto torso = [](GameObject* go) {
        return go->GetComponent<ModelInstance>()
            ->FindNode("Torso")
            ->gameObject()
            ->GetComponent<MeshRenderer>();
    };
    // These compare the material pointers, not the colours: two characters of one model must share
    // a single material, while the recoloured variant must have its own.
    EXPECT_EQ(torso(blue)->sharedMaterial(), torso(blue2)->sharedMaterial());
    EXPECT_NE(torso(blue)->sharedMaterial(), torso(red)->sharedMaterial());
    EXPECT_EQ(torso(red)->sharedMaterial()->color(), *Color::FromHex("#EF4A4A"));
    // Unchanged entries come from the base.
    auto face = [](GameObject* go) {
        return go->GetComponent<ModelInstance>()
            ->FindNode("Face")
            ->gameObject()
            ->GetComponent<MeshRenderer>();
    };
    // Only the colour has to match here; the test does not ask for the same material object.
    EXPECT_EQ(face(red)->sharedMaterial()->color(), face(blue)->sharedMaterial()->color());
    EXPECT_EQ(CountRenderers(red->transform()), CountRenderers(blue->transform()));
}

TEST_F(ModelTest, CopiesKeepTheirPartsWithoutBuildingTwice) {
    GameObject* go = Character("Models/CharacterGreen");
    const int parts = CountRenderers(go->transform());
    GameObject* copy = Instantiate(go);
    // The copied tree already holds the built parts. If the copy built its model again, this count
    // and the number of top-level children would grow.
    EXPECT_EQ(CountRenderers(copy->transform()), parts);
    EXPECT_EQ(copy->transform()->childCount(), go->transform()->childCount());
}

TEST_F(ModelTest, ShippedModelsAndControllersPassTheValidator) {
    // Only this module's content, copied aside, so other folders' work cannot fail this test.
    namespace fs = std::filesystem;
    const fs::path root = fs::path(OBBY_BINARY_DIR) / "anim-content-check";
    // Clears what the last run left behind, above all the Broken.json files written below, which
    // would make the first validation fail.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* folder : {"Models", "Animations"})
        fs::copy(fs::path(OBBY_SOURCE_DIR) / "content" / folder, root / folder, fs::copy_options::recursive);
    LogCatcher log;
    EXPECT_EQ(ContentValidator::Run(root.string()), 0) << log.lines.front();

    // A broken controller and a broken palette are caught.
    std::ofstream(root / "Animations" / "Broken.json") << R"({"states": [{"name": "A", "clip": "Nope"}]})";
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the validator reads them.
    std::ofstream(root / "Models" / "Broken.json")
        << R"({"type": "ModelAsset", "root": {"name": "R", "parts": [{"material": "nothing"}]}})";
    // Drops the lines of the first run, so the checks below see only what the second one reports.
    log.lines.clear();
    // One problem is expected for each of the two broken files.
    EXPECT_EQ(ContentValidator::Run(root.string()), 2);
    EXPECT_TRUE(log.Contains("content/Animations/Broken.json: states[0].clip"));
    EXPECT_TRUE(log.Contains("content/Models/Broken.json: root.parts[0].material"));
}

TEST_F(ModelTest, ValidatorReportsAPaletteEntryThatIsMissing) {
    LogCatcher log;
    auto model = std::make_shared<ModelAsset>();
    model->SetName("Broken");
    ModelPart part;
    part.material = "glitter";
    model->root.parts.push_back(part);
    // Calls the builder directly, not the validator: an unknown material is logged, but an object
    // is still returned.
    GameObject* built = BuildModel(*model);
    EXPECT_NE(built, nullptr);
    EXPECT_TRUE(log.Contains("palette: no entry \"glitter\""));
    ModelVariant orphan;
    orphan.SetName("Orphan");
    // The variant has no base to take its parts from. Only the logged message is checked, not the
    // result.
    BuildModel(orphan);
    EXPECT_TRUE(log.Contains("Orphan: base: a model variant needs"));
}

// The character controller's rules, driven the way the game's animator driver drives them.
class CharacterControllerTest : public ModelTest {
protected:
    void SetUp() override {
        // Must come first, as building the character needs the registered types and the content
        // root.
        ModelTest::SetUp();
        go = Character("Models/Character");
        animator = go->GetComponent<Animator>();
        // Subscribed before the first frame so that no event is missed. The name arrives as a view
        // and is copied into a string, because it is read long after the callback has returned.
        animator->onAnimationEvent.Subscribe([this](std::string_view e) { events.emplace_back(e); })
            .Release();
        Frames(1);
    }
    void SwitchState(int state) {
        // The parameter is set before the trigger, so the transition that the trigger causes
        // already sees the new state.
        animator->SetInteger("State", state);
        animator->SetTrigger("ChangeState");
    }
    GameObject* go;
    Animator* animator;
    std::vector<std::string> events;
};

TEST_F(CharacterControllerTest, EveryBodyStateIsReachedByChangeState) {
    struct Case {
        int state;
        const char* expected;
    };
    // One character goes through the cases in turn, so each state is entered from the one before
    // it; Idle, for example, has to be reached from Dead.
    for (Case c : {Case{1, "Move"}, Case{2, "Falling"}, Case{3, "HardFalling"}, Case{5, "Fly"},
                   Case{4, "Dead"}, Case{0, "Idle"}}) {
        SwitchState(c.state);
        Frames(2);
        EXPECT_TRUE(animator->IsInState(c.expected)) << c.expected << " vs " << animator->currentStateName();
    }
}

TEST_F(CharacterControllerTest, VehicleTypePicksTheRidingPoseAndFootGoesBack) {
    struct Case {
        int vehicle;
        const char* expected;
    };
    // State stays 1 for the whole loop and only the vehicle changes, so the last case, vehicle 0,
    // must lead back to Move.
    SwitchState(1);
    for (Case c : {Case{1, "RideHoverBike"}, Case{2, "RideScooter"}, Case{3, "RidePattin"},
                   Case{4, "RideJetpack"}, Case{0, "Move"}}) {
        animator->SetInteger("VehicleType", c.vehicle);
        animator->SetTrigger("ChangeState");  // re-enter the unchanged state with the new set
        Frames(2);
        EXPECT_TRUE(animator->IsInState(c.expected)) << c.expected << " vs " << animator->currentStateName();
    }
}

TEST_F(CharacterControllerTest, LandingHandsBackToTheBodyState) {
    SwitchState(1);
    Frames(2);
    animator->SetInteger("LandingType", 1);
    animator->SetTrigger("Landing");
    Frames(2);
    EXPECT_TRUE(animator->IsInState("HardLand"));
    // At 60 Hz the clip lasts 48 frames; with the 2 already run, these make 52. Move must then
    // follow without another trigger, since State is still 1.
    Frames(50);  // 0.8 s clip
    EXPECT_TRUE(animator->IsInState("Move")) << animator->currentStateName();
}

TEST_F(CharacterControllerTest, ClimbRaisesItsEventOnceAtThePullUp) {
    animator->SetTrigger("Climb");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Climb"));
    // Starts at 1 because one frame has already been run since the trigger.
    int frame = 1;
    // The limit of 200 turns an event that never comes into a failed check instead of an endless
    // loop.
    while (std::find(events.begin(), events.end(), "climb") == events.end() && frame < 200) {
        Frames(1);
        ++frame;
    }
    // 0.3 of a 1.2 s clip: 0.36 s, frame 22 at 60 Hz.
    EXPECT_NEAR(frame, 22, 1);
    // Two more seconds, well past the end of the 1.2 s clip, so a repeated event would show up in
    // the count.
    Frames(120);
    EXPECT_EQ(std::count(events.begin(), events.end(), "climb"), 1);
    SwitchState(0);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
}  // namespace engine::test
