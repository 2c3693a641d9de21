// Physics components as content: templates set their fields through the component registry,
// copies carry them, and bad values are refused naming the object.
#include <filesystem>
#include <fstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

// Gives each test a content folder of its own and makes it the content root, so a template written
// with Write can be loaded through Resources by its path without the extension, and Drop then
// reads the resulting colliders with rays.
class PhysicsContent : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPhysicsTypes();
        // The test's name is part of the folder name, which keeps the folders of different tests
        // apart.
        root = std::filesystem::temp_directory_path() /
               ("obby-physics-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An output file stream does not create directories, so Prefabs has to exist before the
        // first Write.
        std::filesystem::create_directories(root / "Prefabs");
        Resources::SetContentRoot(root.string());
    }
    void TearDown() override {
        // The root goes back to the real content before the folder is deleted, so it does not
        // point at a removed directory.
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        std::filesystem::remove_all(root);
        PhysicsTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load reads it.
    void Write(const std::string& path, const std::string& json) { std::ofstream(root / path) << json; }
    // The ray starts at y = 10, so a hit distance is 10 minus the height of the surface; -1 cannot
    // be mistaken for a hit.
    static float Drop(float x, float z = 0.f, bool triggers = false) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, z}, {0, -1, 0}, 20.f, kAllLayers, hit, triggers) ? hit.distance
                                                                                         : -1.f;
    }

    std::filesystem::path root;
};

// The children stand 5 apart along x, so one downward ray reads one collider and a wrong field
// shows up as a wrong height.
TEST_F(PhysicsContent, TemplatesSetEveryColliderField) {
    Write("Prefabs/Course.json", R"({"name": "Course", "children": [
      {"name": "Crate", "layer": 8, "components": [{"type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0]}]},
      {"name": "Zone", "transform": {"position": [5, 0, 0]},
       "components": [{"type": "BoxCollider", "isTrigger": true}]},
      {"name": "Ball", "transform": {"position": [-5, 0, 0]},
       "components": [{"type": "SphereCollider", "radius": 1.5, "center": [0, 1, 0]}]},
      {"name": "Log", "transform": {"position": [10, 0, 0]},
       "components": [{"type": "CapsuleCollider", "direction": "X", "radius": 0.25, "height": 3}]},
      {"name": "Ramp", "transform": {"position": [15, 0, 0]},
       "components": [{"type": "MeshCollider",
                       "parts": [{"shape": "Wedge", "scale": [2, 2, 2], "rotation": [0, 180, 0]}]}]},
      {"name": "Hero", "tag": "Player", "transform": {"position": [20, 0, 0]},
       "components": [{"type": "CharacterController", "center": [0, 1, 0], "radius": 0.4, "height": 1.8,
                       "skinWidth": 0.05, "slopeLimit": 50, "stepOffset": 0.2}]}
    ]})");
    ErrorCapture errors;
    GameObject* course = Resources::Load<GameObject>("Prefabs/Course");
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(Drop(0), -1.f);  // the template itself is inactive: not in the world
    GameObject* copy = Instantiate(course);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();

    // Centre 0.5 plus half of height 1 puts the top at 1, hence 9.
    EXPECT_NEAR(Drop(0), 9.f, 1e-3f);
    // The trigger is skipped unless asked for; with triggers included, the box of default size
    // tops out at 0.5, hence 9.5.
    EXPECT_EQ(Drop(5), -1.f);
    EXPECT_NEAR(Drop(5, 0, true), 9.5f, 1e-3f);
    EXPECT_NEAR(Drop(-5), 10.f - 2.5f, 1e-3f);
    // Half of height 3 less the radius 0.25 puts the cap centre 1.25 from the middle; the top
    // there is at 0.25.
    EXPECT_NEAR(Drop(11.25f), 9.75f, 1e-3f);    // the capsule lies along X: its cap centre is at 11.25
    EXPECT_NEAR(Drop(15, -0.5f), 9.5f, 1e-3f);  // turned about: the high side faces -Z
    EXPECT_NEAR(Drop(20), 10.f - 1.9f, 1e-3f);  // centre 1 + half of 1.8

    auto* hero = copy->transform()->Find("Hero")->gameObject()->GetComponent<CharacterController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->radius(), 0.4f);
    EXPECT_EQ(hero->skinWidth(), 0.05f);
    EXPECT_EQ(hero->slopeLimit(), 50.f);
    EXPECT_EQ(hero->stepOffset(), 0.2f);
    EXPECT_TRUE(hero->CompareTag("Player"));

    // A copy of the copy is a world of its own colliders.
    copy->transform()->SetPosition({0, 0, 30});
    // The source here is an active object already moved to z = 30, so the new copy needs its own
    // move to 60 before the rays can tell the two ramps apart.
    GameObject* second = Instantiate(copy);
    second->transform()->SetPosition({0, 0, 60});
    EXPECT_NEAR(Drop(15, 29.5f), 9.5f, 1e-3f);
    EXPECT_NEAR(Drop(15, 59.5f), 9.5f, 1e-3f);
    auto* ramp = second->transform()->Find("Ramp")->gameObject()->GetComponent<MeshCollider>();
    EXPECT_EQ(ramp->parts().size(), 1u);
    // A wedge has two triangular ends and three rectangular sides of two triangles: 2 + 6 = 8.
    EXPECT_EQ(ramp->triangles().size(), 8u);
}

// A refused value is logged and the field keeps its default, while the object still loads and its
// copies work.
TEST_F(PhysicsContent, BadValuesAreRefusedNamingTheObject) {
    Write("Prefabs/Bad.json", R"({"name": "Bad", "components": [
      {"type": "BoxCollider", "size": [0, 1, 1]},
      {"type": "SphereCollider", "radius": -1},
      {"type": "CharacterController", "slopeLimit": 100}
    ]})");
    ErrorCapture errors;
    GameObject* bad = Resources::Load<GameObject>("Prefabs/Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(errors.Contains("BoxCollider on 'Bad': size (0, 1, 1) refused"));
    EXPECT_TRUE(errors.Contains("SphereCollider on 'Bad': radius -1 refused"));
    EXPECT_TRUE(errors.Contains("CharacterController on 'Bad': slopeLimit 100 refused"));
    GameObject* copy = Instantiate(bad);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vec3(1, 1, 1));
    EXPECT_EQ(copy->GetComponent<CharacterController>()->slopeLimit(), 45.f);
    // The controller's top at 1 stands above the default box's top at 0.5, so the ray meets the
    // controller first.
    EXPECT_NEAR(Drop(0), 10.f - 1.f, 1e-3f);  // the controller's top: still a working world
}

}  // namespace
}  // namespace engine::test
