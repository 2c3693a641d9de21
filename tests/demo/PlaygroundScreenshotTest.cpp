// The playground drawn by the GL backend in a portrait window: pictures of the start, running
// with the stick, hanging on a ledge, backed into a corner and riding the platform, written to
// <build>/screenshots/playground-*.png, with checks on what they show.
#include <filesystem>

#include "PlaygroundSupport.h"
#include "demo/DemoOrbitPanel.h"
#include "engine/anim/ModelInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine::test {
namespace {

class PlaygroundScreenshotTest : public PlaygroundTest {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.title = "playground";
        settings.width = 720;
        settings.height = 1280;
        settings.hidden = true;
        settings.vsync = false;
        window_ = new Window();
        opened_ = window_->Open(settings) && RenderSystem::Get().InitGl(*window_);
    }
    static void TearDownTestSuite() {
        RenderSystem::Get().Shutdown();
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(opened_) << "no GL window (SDL_VIDEODRIVER=offscreen or xvfb-run)";
        PlaygroundTest::SetUp();
        Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
        std::filesystem::create_directories(std::string(OBBY_BINARY_DIR) + "/screenshots");
    }
    Image Shot(const std::string& name) {
        Image image;
        EXPECT_TRUE(RenderSystem::Get().CaptureFrame(image));
        image.WritePng(std::string(OBBY_BINARY_DIR) + "/screenshots/playground-" + name + ".png");
        return image;
    }
    /// The picture's colour where a world point is drawn.
    static Color At(const Image& image, Vec3 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return image.PixelAtScreenPoint(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Skin lit or in shade: warm, with green and blue close behind red (hair is browner, the
    // ledges far redder).
    static bool SkinLike(Color c) {
        return c.r > 0.3f && c.g > 0.72f * c.r && c.b < c.g && c.b > 0.65f * c.g;
    }
    Vec3 Joint(const char* name) const {
        return player->GetComponentInChildren<ModelInstance>()->FindNode(name)->position();
    }

    static Window* window_;
    static bool opened_;
};
Window* PlaygroundScreenshotTest::window_ = nullptr;
bool PlaygroundScreenshotTest::opened_ = false;

TEST_F(PlaygroundScreenshotTest, StartSeesTheCharacterFromBehind) {
    Frames(40);
    const Image image = Shot("start");
    // The camera looks at the character's back: its hair fills the middle of the picture, and
    // the shirt shows below it.
    const Color shirt = At(image, Joint("Spine") + Vec3(0, 0.25f, 0));
    EXPECT_GT(shirt.b, shirt.r * 1.4f);
}

TEST_F(PlaygroundScreenshotTest, RunningWithTheStick) {
    Frames(5);
    input.BeginTouch(1, {210, 260});
    Frames(1);
    input.MoveTouch(1, {260, 360});
    Frames(24);
    EXPECT_TRUE(animator->IsInState("Move"));
    const Image image = Shot("run");
    // The stick's ring is drawn where the finger landed (a light square over the scene).
    const Color ring = image.PixelAtScreenPoint(210 + 80, 260);
    EXPECT_GT(ring.r + ring.g + ring.b, 1.2f);
    input.EndTouch(1, {260, 360});
}

TEST_F(PlaygroundScreenshotTest, HangingOnALedgeWithTheHandsOnTheEdge) {
    Frames(10);
    input.PressKey(KeyCode::W);
    int frame = 0;
    while (!demo->isClimbing() && frame++ < 200) Frames(1);
    input.ReleaseKey(KeyCode::W);
    ASSERT_TRUE(demo->isClimbing());
    // Turn the view to see the climb from the side.
    Scene::Active().FindObjectOfType<demo::DemoOrbitPanel>()->yaw = 60.f;
    Frames(16);
    const Image image = Shot("climb");
    EXPECT_NEAR(Joint("LeftHand").y, 1.6f + 0.07f, 0.15f);
    EXPECT_NEAR(Joint("RightHand").y, 1.6f + 0.07f, 0.15f);
    // The hand itself is drawn there (the centre of its box).
    EXPECT_TRUE(SkinLike(At(image, Joint("LeftHand_Box0"))));
    Frames(60);
    Shot("climb-top");
    EXPECT_NEAR(player->transform()->position().y, 1.6f, 0.1f);
}

TEST_F(PlaygroundScreenshotTest, CornerPullsTheCameraIn) {
    Teleport({-3.5f, 0.02f, -3.3f});
    Frames(90);
    const Image image = Shot("corner");
    // Pulled in short of the wall behind, looking over the character's head: no wall in view.
    EXPECT_LT(glm::distance(CameraPosition(), PivotPosition()), 1.5f);
    EXPECT_GT(CameraPosition().z, -4.f);
    const Color wall =
        Scene::Active().Find("Wall Corner")->GetComponent<MeshRenderer>()->sharedMaterial()->color();
    const Color centre = image.PixelAtScreenPoint(image.width / 2, image.height / 2);
    EXPECT_GT(std::abs(centre.r - wall.r) + std::abs(centre.g - wall.g) + std::abs(centre.b - wall.b), 0.2f);
}

TEST_F(PlaygroundScreenshotTest, RidingThePlatform) {
    GameObject* platform = Scene::Active().Find("Moving Platform");
    Frames(2);
    Teleport(platform->transform()->position() + Vec3(0, 0.2f, 0));
    Scene::Active().FindObjectOfType<demo::DemoOrbitPanel>()->yaw = -70.f;
    Frames(100);
    Shot("platform");
    EXPECT_EQ(player->transform()->parent(), platform->transform());
}

}  // namespace
}  // namespace engine::test
