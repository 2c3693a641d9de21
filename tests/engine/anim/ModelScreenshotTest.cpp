// The character model drawn by the GL backend (offscreen window): a line-up of skins in several
// poses, written to <build>/screenshots/ for people to look at, with pixel checks that the parts
// land where the rig puts them.
#include <gtest/gtest.h>

#include <filesystem>

#include "AnimTestSupport.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelInstance.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Window.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Renders posed characters through the GL backend into images, saves each image as a PNG and, in
// two of the tests, samples pixels where chosen world points should appear. One hidden window
// serves the whole suite through static members, while each test gets a new scene with a light and
// a ground box. A test places its characters and a camera, runs frames until the animators reach
// the wanted pose, and only then captures. The pixel checks project world points with that same
// camera, so neither it nor the characters may move between the capture and the checks.
class ModelScreenshotTest : public SceneTest {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.title = "anim screenshots";
        settings.width = 1280;
        settings.height = 720;
        settings.hidden = true;
        settings.vsync = false;
        window_ = new Window();
        // InitGl runs only if the window opened. The result is kept instead of asserted here, so
        // that SetUp can report a failure in each test.
        opened_ = window_->Open(settings) && RenderSystem::Get().InitGl(*window_);
    }
    static void TearDownTestSuite() {
        // The render system was initialised on this window, so it is shut down while the window
        // still exists.
        RenderSystem::Get().Shutdown();
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        SceneTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so nothing tries to draw
        // without a context; TearDown still runs.
        ASSERT_TRUE(opened_) << "no GL window (SDL_VIDEODRIVER=offscreen or xvfb-run)";
        Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
        RenderSettings::Reset();
        RegisterAssetTypes();
        RegisterRenderTypes();
        RegisterAnimTypes();
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        std::filesystem::create_directories(std::string(OBBY_BINARY_DIR) + "/screenshots");

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(EulerToQuat({50, -30, 0}));
        sun->AddComponent<Light>()->intensity = 1.f;
        GameObject* ground = GameObject::Create("Ground");
        auto* g = ground->AddComponent<MeshRenderer>();
        g->primitive = PrimitiveType::Box;
        g->size = {30, 0.2f, 30};
        // The box is 0.2 thick, so a centre at -0.1 puts its top at y = 0, the height the
        // characters stand at.
        ground->transform()->SetPosition({0, -0.1f, 0});
        g->SetSharedMaterial(Material::Create("Ground", *Color::FromHex("#8FD16A")));
    }
    void TearDown() override {
        // The scene goes first, so its objects are gone before the models they refer to are
        // unloaded.
        SceneTest::TearDown();
        Resources::UnloadAll();
    }
    Animator* Character(const char* model, Vec3 position, float yaw) {
        GameObject* go = GameObject::Create("Character");
        // Kept inactive until the model and the controller path are set, so the components do not
        // start up half configured.
        go->SetActive(false);
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(EulerToQuat({0, yaw, 0}));
        go->AddComponent<ModelInstance>()->model =
            AssetRef<ModelAsset>(model, Resources::Load<ModelAsset>(model));
        auto* a = go->AddComponent<Animator>();
        a->SetControllerPath("Animations/Character");
        go->SetActive(true);
        return a;
    }
    Camera* MakeCamera(Vec3 position, Vec3 target) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        // The aim depends on where the camera stands, so the position has to be set before this.
        go->transform()->LookAt(target);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = 40.f;
        return cam;
    }
    Image Shot(const std::string& name) {
        Image image;
        // An ASSERT cannot be used in a function that returns a value, so after a failed capture
        // the test carries on with the image as it is.
        EXPECT_TRUE(RenderSystem::Get().CaptureFrame(image));
        image.WritePng(std::string(OBBY_BINARY_DIR) + "/screenshots/" + name + ".png");
        return image;
    }
    static Color At(const Image& image, const Camera& cam, Vec3 world) {
        // Only x and y are used, cut down to whole pixels. The point must project inside the image
        // and not be hidden, or another surface's colour is sampled.
        const Vec3 s = cam.WorldToScreenPoint(world);
        return image.PixelAtScreenPoint(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Ratios between channels tolerate shading better than exact colours would: (0.9, 0.3, 0.3)
    // passes since 0.9 > 0.48, while a brown (0.6, 0.4, 0.2) fails since 0.6 < 0.64.
    static bool Reddish(Color c) { return c.r > 0.5f && c.r > c.g * 1.6f && c.r > c.b * 1.6f; }
    static bool Bluish(Color c) { return c.b > 0.45f && c.b > c.r * 1.4f; }
    static bool SkinLike(Color c) { return c.r > 0.6f && c.g > 0.45f && c.b > 0.3f && c.r > c.b; }

    static Window* window_;
    static bool opened_;
};
Window* ModelScreenshotTest::window_ = nullptr;
bool ModelScreenshotTest::opened_ = false;

TEST_F(ModelScreenshotTest, SkinsStandInALineUp) {
    Animator* blue = Character("Models/Character", {-1.3f, 0, 0}, 180);
    Animator* red = Character("Models/CharacterRed", {0, 0, 0}, 180);
    Character("Models/CharacterGreen", {1.3f, 0, 0}, 160);
    Camera* cam = MakeCamera({0, 1.4f, -5.5f}, {0, 0.95f, 0});
    Frames(30);
    const Image image = Shot("anim-lineup");
    // Faces toward the camera: skin at the face, the shirt colours on the torsos.
    const Vec3 face = red->transform()->position() + Vec3(0.f, 1.43f, -0.27f);  // the chin
    EXPECT_TRUE(SkinLike(At(image, *cam, face)));
    EXPECT_TRUE(Reddish(At(image, *cam, red->transform()->position() + Vec3(0.08f, 1.05f, -0.16f))));
    EXPECT_TRUE(Bluish(At(image, *cam, blue->transform()->position() + Vec3(0.08f, 1.05f, -0.16f))));
}

TEST_F(ModelScreenshotTest, PosesOfTheBodyStates) {
    // State and trigger are set together; seconds is how long the animator then plays before it is
    // frozen.
    struct Pose {
        const char* model;
        int state;
        const char* trigger;
        float seconds;
    };
    const Pose poses[] = {{"Models/Character", 1, "ChangeState", 0.95f},       // run
                          {"Models/CharacterRed", 3, "ChangeState", 0.6f},     // flailing
                          {"Models/CharacterGreen", 0, "Climb", 0.3f},         // reaching up
                          {"Models/Character", 0, "Climb", 0.75f},             // pulling up
                          {"Models/CharacterRed", 0, "Landing", 0.25f},        // squash
                          {"Models/CharacterGreen", 4, "ChangeState", 1.4f}};  // dead
    std::vector<Animator*> animators;
    for (size_t i = 0; i < std::size(poses); ++i) {
        // Spreads the six evenly around x = 0, where the camera stands: the first at -3.75, the
        // last at -3.75 + 7.5 = 3.75.
        Animator* a = Character(poses[i].model, {-3.75f + 1.5f * static_cast<float>(i), 0, 0}, 120);
        animators.push_back(a);
    }
    Camera* cam = MakeCamera({0, 2.2f, -9.5f}, {0, 0.8f, 0});
    Frames(1);
    // Start each pose, then let each run for its own time (the others are held by speed 0).
    for (size_t i = 0; i < animators.size(); ++i) {
        animators[i]->SetInteger("State", poses[i].state);
        animators[i]->SetTrigger(poses[i].trigger);
    }
    // 90 frames are 1.5 s, just more than the longest pose time of 1.4 s. With 0.3 s an animator
    // plays for frames 0 to 17 and stands still from frame 18, so all six poses can share one
    // picture.
    for (int f = 0; f < 90; ++f) {
        for (size_t i = 0; i < animators.size(); ++i)
            animators[i]->speed = static_cast<float>(f) / 60.f < poses[i].seconds ? 1.f : 0.f;
        Frames(1);
    }
    const Image image = Shot("anim-poses");
    // The dead one lies on its back: nothing of it stands at head height.
    const Vec3 deadHead = animators[5]->transform()->position() + Vec3(0, 1.6f, 0);
    // (The sky's gradient is vertical: compare with open sky at the same height.)
    const Color sky = At(image, *cam, deadHead + Vec3(1.2f, 0, 0));
    const Color c = At(image, *cam, deadHead);
    // The three channel differences are summed, so 0.05 is the allowance for the whole colour, not
    // for each channel.
    EXPECT_LT(std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b), 0.05f);
    // The climber reaching up has hands above its head.
    Transform* hand = animators[2]->GetComponent<ModelInstance>()->FindNode("LeftHand");
    Transform* head = animators[2]->GetComponent<ModelInstance>()->FindNode("Head");
    // Read from the posed rig, not from pixels, so the camera angle has no influence on it.
    EXPECT_GT(hand->position().y, head->position().y + 0.2f);
}

TEST_F(ModelScreenshotTest, CloseUpOfTheFace) {
    Character("Models/Character", {0, 0, 0}, 200);
    MakeCamera({0.4f, 1.65f, -2.2f}, {0, 1.35f, 0});
    Frames(10);
    // No pixels are checked here; the picture is for viewing, and the capture itself is the only
    // expectation.
    Shot("anim-closeup");
}

}  // namespace
}  // namespace engine::test
