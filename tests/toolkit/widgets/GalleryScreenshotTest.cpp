// The UI gallery scene drawn by the GL backend (SDL's offscreen driver or Xvfb) at the game's
// portrait size and at a tall phone's, with the rating popup open over it. The pictures are
// written to the build folder (ui-gallery-<w>x<h>.png) for looking at; the checks read pixels
// where the layout says the controls are.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "toolkit/Animations/ToolkitAnimationTypes.h"
#include "toolkit/Audio/ToolkitAudioTypes.h"
#include "toolkit/GUI/GUIController.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/Widgets/RateGUI.h"
#include "toolkit/Widgets/ToolkitGuiTypes.h"

namespace OrvikExtension::test {
namespace {

// The window size of one run, in pixels.
struct Size {
    int width, height;
};

// Does not build on the scene fixture of the other GUI tests: it resets the engine's global state
// itself and opens a real window with a GL renderer for each size.
class GalleryScreenshotTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetTimeScale(1.f);
        engine::FrameLoop::Get().ResetAccumulator();
        engine::tween::Tweens::Reset();
        engine::ui::EventSystem::Get().Reset();
        // The scene and its templates name their components by type, so all these families must be
        // registered before anything is loaded.
        engine::RegisterAssetTypes();
        engine::RegisterRenderTypes();
        // The character of the 3-D preview.
        engine::RegisterAnimTypes();
        engine::ui::RegisterUiTypes();
        RegisterToolkitBaseTypes();
        RegisterToolkitGuiTypes();
        RegisterToolkitAnimationTypes();
        RegisterToolkitAudioTypes();
        // A fresh settings store: the sound and vibration switches show their defaults (on).
        std::string pattern = (std::filesystem::temp_directory_path() / "obby-gallery-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefsDir = pattern;
        ASSERT_TRUE(engine::Prefs::Open((prefsDir / "settings.db").string()));
        engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");

        engine::WindowSettings settings;
        settings.title = "ui gallery";
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.resizable = false;
        // The window is never shown, and without vsync the frames do not wait for a display.
        settings.hidden = true;
        settings.vsync = false;
        // The renderer is set up only when the window has opened, since it draws through that
        // window.
        opened = window.Open(settings) && engine::RenderSystem::Get().InitGl(window);
        ASSERT_TRUE(opened) << "no GL window (run with SDL_VIDEODRIVER=offscreen or under xvfb-run)";
        // On dense displays the drawable can be larger than the window that was asked for; the
        // layout has to use the real pixels.
        engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
    }
    void TearDown() override {
        // The order matters: scene objects and resources go while the renderer still exists, then
        // the renderer, and last the window it draws to.
        engine::Scene::Active().Clear();
        engine::tween::Tweens::Reset();
        engine::Resources::UnloadAll();
        engine::RenderSystem::Get().Shutdown();
        window.Close();
        // The settings file is closed before its folder is deleted.
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(prefsDir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Get().RunFrame(1.0 / 60.0);
    }
    // Takes a path below the gallery's canvas. A missing canvas or object gives (-1, -1), which
    // lies off the screen, so the checks on the position fail without a crash.
    static engine::Vec2 CentreOf(const char* path) {
        engine::GameObject* canvas = engine::Scene::Active().Find("Gallery Canvas");
        if (!canvas) return {-1, -1};
        engine::Transform* t = canvas->transform()->Find(path);
        if (!t) return {-1, -1};
        return t->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldRect().center();
    }
    // Compares channel by channel and ignores alpha. The default tolerance of 0.08 is about 20
    // steps out of 255.
    static bool Near(engine::Color c, engine::Color want, float tolerance = 0.08f) {
        return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance &&
               std::abs(c.b - want.b) < tolerance;
    }
    // Screen points count from the bottom left corner, like the layout's rectangles, so results of
    // CentreOf can be passed in directly.
    engine::Color PixelAt(const engine::Image& image, engine::Vec2 p) {
        return image.PixelAtScreenPoint(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // For the smaller size and the suffix "-rate" the name ends in ui-gallery-720x1280-rate.png.
    std::string OutputPath(const char* suffix) const {
        return std::string(OBBY_BINARY_DIR) + "/ui-gallery-" + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height) + suffix + ".png";
    }

    engine::Window window;
    bool opened = false;
    std::filesystem::path prefsDir;
};

TEST_P(GalleryScreenshotTest, EveryControlSitsWhereTheLayoutSaysAndThePopupOpensOverIt) {
    // The error count belongs to the shared store, so errors from an earlier run must not be added
    // to this one.
    engine::Resources::store().ResetErrorCount();
    ASSERT_TRUE(engine::SceneLoader::Load("ui-gallery"));
    // Half a second of frames, so the scene has started and settled before it is captured.
    Frames(30);
    EXPECT_EQ(engine::Resources::store().errorCount(), 0) << "the gallery and its templates load cleanly";
    engine::ui::Canvas::ForceUpdateCanvases();

    engine::Image image;
    ASSERT_TRUE(engine::RenderSystem::Get().CaptureFrame(image));
    // The pixel checks below rely on the picture having the size that was asked for.
    ASSERT_EQ(image.width, GetParam().width);
    ASSERT_TRUE(image.WritePng(OutputPath("")));

    // The tall phone keeps the 720-unit width (AutoMatchCanvas matches width there), so every
    // control scales by width / 720 and stays on the screen.
    const float scale = static_cast<float>(GetParam().width) / 720.f;
    const engine::Vec2 shop = CentreOf("Content/Shop");
    EXPECT_NEAR(shop.x, GetParam().width * 0.5f, 1.f);
    // The button's centre lies 306 units below the top edge: 306 pixels at a width of 720, where
    // the scale is 1, and 459 at 1080, where it is 1.5.
    EXPECT_NEAR(GetParam().height - shop.y, (258 + 48) * scale, 2.f);
    EXPECT_TRUE(Near(PixelAt(image, shop + engine::Vec2(0, 36 * scale)), *engine::Color::FromHex("#3D8BFD")))
        << "shop button face, above its label";
    EXPECT_TRUE(Near(PixelAt(image, CentreOf("Header/Coins/Coin") + engine::Vec2(11 * scale, 0)),
                     *engine::Color::FromHex("#FFC533"), 0.12f))
        << "coin icon";
    // The follower label sits beside the spinning box of the world strip.
    const engine::Vec2 label = CentreOf("World Labels/WorldLabel");
    // This also catches a missing label, whose x would be -1; the check on y alone would let that
    // pass.
    EXPECT_GT(label.x, 0.f);
    EXPECT_LT(label.y, GetParam().height * 0.1f);
    // A point close to the left edge at half height, where the plain background shows beside the
    // controls.
    EXPECT_TRUE(Near(PixelAt(image, {10, GetParam().height * 0.5f}), *engine::Color::FromHex("#18213A")))
        << "background";
    EXPECT_TRUE(Near(PixelAt(image, {10, 10}), *engine::Color::FromHex("#8FC7F5")))
        << "the world below the panel";

    // The rating popup from its template, over everything, with its dimmed backdrop.
    GUI::GUIController::Ins()->Open<GUI::RateGUI>();
    // Two thirds of a second, enough for the popup to finish opening.
    Frames(40);
    engine::Image popup;
    ASSERT_TRUE(engine::RenderSystem::Get().CaptureFrame(popup));
    ASSERT_TRUE(popup.WritePng(OutputPath("-rate")));
    // The count has not been reset since the scene was loaded, so it covers the scene and the
    // popup together.
    EXPECT_EQ(engine::Resources::store().errorCount(), 0) << "GUI/RateGUI loads cleanly";
    // The same point as in the background check. There #18213A adds up to about 0.45 over the
    // three channels, so a sum below 0.3 shows that the backdrop darkens it.
    const engine::Color dimmed = PixelAt(popup, {10, GetParam().height * 0.5f});
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.3f) << "backdrop";
    EXPECT_TRUE(Near(PixelAt(popup, {GetParam().width * 0.5f, GetParam().height * 0.5f + 150 * scale}),
                     engine::Color::White()))
        << "panel";
}

// The first size gives a scale of 1; the second gives 1.5 and a taller shape, so a control placed
// by fixed pixels would fail there.
INSTANTIATE_TEST_SUITE_P(Screens, GalleryScreenshotTest, ::testing::Values(Size{720, 1280}, Size{1080, 2400}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence the plain "x" between the numbers.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace OrvikExtension::test
