// A 3-D model inside the interface: a camera drawing into a picture that a RawImage shows,
// gathered on the null backend. The picture is drawn only in frames in which the image is
// drawn, with the camera's own light, after the screen's cameras.
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

class PreviewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RenderSystem::Get().InitNull();
        UiSystem::EnsureStarted();
        const int ui = Layers::NameToLayer("UI");

        GameObject* mainGo = GameObject::Create("Main Camera");
        mainGo->SetTag("MainCamera");
        mainCamera = mainGo->AddComponent<Camera>();
        mainCamera->cullingMask = kAllLayers & ~Layers::Bit(ui);
        GameObject::Create("Sun")->AddComponent<Light>()->color = Color(1, 1, 1, 1);
        MakeModel("World Box", 0, {0, 0, 5});

        // The preview: a model on the UI layer, seen by its own camera under its own light.
        GameObject* lightGo = GameObject::Create("Preview Light");
        previewLight = lightGo->AddComponent<Light>();
        previewLight->color = Color(1, 0.5f, 0.25f, 1);
        previewLight->intensity = 3;  // brighter than the sun, yet not the scene's sun
        previewLight->sceneLight = false;
        GameObject* camGo = GameObject::Create("Preview Camera");
        camGo->transform()->SetPosition({0, 100, -3});
        preview = camGo->AddComponent<Camera>();
        preview->cullingMask = Layers::Bit(ui);
        preview->clearFlags = CameraClearFlags::SolidColor;
        preview->backgroundColor = Color(0, 0, 0, 0);
        preview->light.Reset(previewLight);
        preview->SetTargetSize({256, 320});
        MakeModel("Preview Model", ui, {0, 100, 0});

        Canvas* canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Preview", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {360, 640}, {256, 320});
        image = rt->gameObject()->AddComponent<RawImage>();
        image->camera.Reset(preview);
    }
    void TearDown() override {
        RenderSystem::Get().Shutdown();
        UiTest::TearDown();
    }
    static void MakeModel(const char* name, int layer, Vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<MeshRenderer>()->primitive = PrimitiveType::Box;
    }
    const NullRenderer& null() const { return *static_cast<NullRenderer*>(RenderSystem::Get().renderer()); }

    Camera* mainCamera = nullptr;
    Camera* preview = nullptr;
    Light* previewLight = nullptr;
    RawImage* image = nullptr;
};

TEST_F(PreviewTest, TheImageShowsTheCamerasPictureDrawnWithItsOwnLight) {
    Frames(1);
    ASSERT_EQ(null().lastPasses().size(), 2u);
    const ScenePass& world = null().lastPasses()[0];
    const ScenePass& picture = null().lastPasses()[1];
    EXPECT_EQ(world.camera.target, kWhiteTexture);
    EXPECT_EQ(world.instances.size(), 1u);  // the world box only
    EXPECT_EQ(world.light.color, Color(1, 1, 1, 1));

    const RenderTexture* target = preview->targetTexture().get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(picture.camera.target, target->id());
    EXPECT_EQ(picture.camera.width, 256);
    EXPECT_EQ(picture.camera.height, 320);
    EXPECT_EQ(picture.camera.backgroundColor.a, 0.f);
    EXPECT_EQ(picture.instances.size(), 1u);  // the preview model only
    EXPECT_EQ(picture.light.color, Color(3, 1.5f, 0.75f, 1));
    // The projection follows the picture's shape, not the screen's.
    EXPECT_NEAR(preview->aspect(), 256.f / 320.f, 1e-5f);
    EXPECT_EQ(Camera::main(), mainCamera);

    ASSERT_EQ(null().lastUI().size(), 1u);
    ASSERT_EQ(null().lastUI()[0].commands.size(), 1u);
    EXPECT_EQ(null().lastUI()[0].commands[0].texture, target->id());
}

TEST_F(PreviewTest, AHiddenOrScrolledAwayImageCostsNoPass) {
    image->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(null().lastPasses().size(), 1u);

    // Under a mask that it lies outside of: culled, so not drawn either.
    image->gameObject()->SetActive(true);
    Canvas* canvas = image->canvas();
    RectTransform* view = MakeRect("View", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    image->transform()->SetParent(view->transform());
    Frames(1);
    EXPECT_EQ(null().lastPasses().size(), 1u);

    image->transform()->SetParent(canvas->transform());
    Frames(1);
    EXPECT_EQ(null().lastPasses().size(), 2u);

    // Back to the screen: an ordinary camera again.
    preview->SetTargetSize({0, 0});
    Frames(1);
    EXPECT_EQ(preview->targetTexture(), nullptr);
    EXPECT_EQ(null().lastPasses().size(), 2u);
    EXPECT_EQ(null().lastPasses()[1].camera.target, kWhiteTexture);
}

}  // namespace
}  // namespace engine::ui::test
