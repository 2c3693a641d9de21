// Pictures drawn by the GL backend in a real (offscreen or Xvfb) window, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WorldText.h"

namespace engine {
namespace {

// Three steps of an 8-bit channel, which leaves room for rounding in blending and lighting.
constexpr float kTolerance = 3.f / 255.f;

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = kTolerance) {
    // The largest difference of the three colour channels decides; alpha is not compared.
    const float d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

// Shares one hidden window and one GL renderer across the suite, because both are set up once in
// SetUpTestSuite. A test builds its scene, calls Capture to draw and read back a frame, then
// probes pixels, mostly through At, which uses the camera's own projection to find where a world
// point was drawn.
class GlScreenshotTest : public test::RenderSceneTest {
protected:
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.title = "render tests";
        settings.hidden = true;
        settings.vsync = false;
        // Single-sampled: the checks read exact pixels of one-pixel lines and hard edges.
        settings.msaaSamples = 0;
        window_ = new Window();
        // The renderer is initialised only if the window opened. The result is kept and asserted
        // in SetUp, so each test reports a missing window as its own failure.
        opened_ = window_->Open(settings) && RenderSystem::Get().InitGl(*window_);
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the window it was initialised with still exists.
        RenderSystem::Get().Shutdown();
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        RenderSceneTest::SetUp();
        ASSERT_TRUE(opened_) << "no GL window (run with SDL_VIDEODRIVER=offscreen or under xvfb-run)";
        // The screen takes the window's real drawable size, so that screen points computed by a
        // camera match pixels in the captured image. This comes after the base SetUp so that the
        // window's size is the one that stays in force.
        Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
        width = window_->drawableWidth();
        height = window_->drawableHeight();
    }
    Image Capture() {
        Image image;
        // EXPECT is used here because the ASSERT macros return without a value and so cannot be
        // used in a function that returns an image.
        EXPECT_TRUE(RenderSystem::Get().CaptureFrame(image));
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        return image;
    }
    /// Colour at the screen point where `world` is drawn.
    Color At(const Image& image, const Camera& cam, Vec3 world) {
        // Truncation picks the pixel that contains the point, since pixel n covers n up to n + 1.
        // The point has to be on screen. For a solid shape its centre will do: the front surface
        // lies on the same line of sight.
        const Vec3 s = cam.WorldToScreenPoint(world);
        return image.PixelAtScreenPoint(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // A plain black background keeps the sky out of the picture, so blended results can be worked
    // out by hand.
    Camera* BlackCamera() {
        Camera* cam = MakeCamera();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        return cam;
    }
    // Unlit, so the material's colour reaches the pixel without any light in the scene. The
    // default size of 4 spans x and y from -2 to 2 around the position.
    MeshRenderer* UnlitQuad(Vec3 position, Color color, float size = 4.f) {
        MeshRenderer* r =
            MakeShape(PrimitiveType::Quad, position, Material::Create("Quad", color, ShadingModel::Unlit));
        r->size = Vec3(size, size, 1.f);
        return r;
    }
    static Window* window_;
    static bool opened_;
    int width = 0, height = 0;
};
Window* GlScreenshotTest::window_ = nullptr;
bool GlScreenshotTest::opened_ = false;

TEST_F(GlScreenshotTest, SkyGradientRunsFromHorizonToTopAndBottom) {
    MakeCamera();
    auto sky = std::make_shared<Material>("Test Sky", ShadingModel::Sky);
    const Color top(0, 0, 1), horizon(1, 1, 0), bottom(0, 1, 0);
    sky->SetColor(Material::kTopColor, top);
    sky->SetColor(Material::kHorizonColor, horizon);
    sky->SetColor(Material::kBottomColor, bottom);
    RenderSettings::SetSkybox(sky);
    const Image image = Capture();
    // The top row looks 30 degrees up (half the 60 degree field of view): sin 30 = 0.5 of the way.
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(width / 2, height - 1), Color::Lerp(horizon, top, 0.5f)));
    // The middle row looks level, where the gradient is at its horizon colour.
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(width / 2, height / 2), horizon));
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(width / 2, 0), Color::Lerp(horizon, bottom, 0.5f)));

    // A skybox that does not use the sky shading model fills the background with its flat base
    // colour.
    RenderSettings::SetSkybox(Material::Create("Solid Sky", Color(0.2f, 0.3f, 0.4f), ShadingModel::Unlit));
    EXPECT_TRUE(Near(Capture().PixelAtScreenPoint(width / 2, height - 1), Color(0.2f, 0.3f, 0.4f)));
}

TEST_F(GlScreenshotTest, ShapesStandWhereTheCameraSaysAndPlusXIsOnTheRight) {
    Camera* cam = BlackCamera();
    MakeShape(PrimitiveType::Box, {2, 0, 10}, Material::Create("Red", Color::Red(), ShadingModel::Unlit));
    MakeShape(PrimitiveType::Sphere, {-2, 0, 10},
              Material::Create("Blue", Color::Blue(), ShadingModel::Unlit));
    const Image image = Capture();
    EXPECT_TRUE(Near(At(image, *cam, {2, 0, 10}), Color::Red()));
    EXPECT_TRUE(Near(At(image, *cam, {-2, 0, 10}), Color::Blue()));
    EXPECT_GT(cam->WorldToScreenPoint({2, 0, 10}).x, width / 2.f);
    // Straight ahead there is nothing.
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(width / 2, height / 2), Color::Black()));
}

TEST_F(GlScreenshotTest, FrontFacesAreDrawnAndLitBackFacesCulled) {
    Camera* cam = BlackCamera();
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();  // shines along +Z, onto the faces the camera sees
    MakeShape(PrimitiveType::Box, {0, 0, 6}, Material::Create("Grey", Color(0.5f, 0.5f, 0.5f)));
    Image image = Capture();
    // The unit box centred at z = 6 has its near face at 5.5, which is the point probed.
    EXPECT_TRUE(Near(At(image, *cam, {0, 0, 5.5f}), Color(0.6f, 0.6f, 0.6f)))
        << "0.5 x (ambient 0.2 + sun 1)";

    // Turned around, the sun lights the far side only: the near face shows ambient light.
    sun->transform()->SetEulerAngles({0, 180, 0});
    image = Capture();
    // Only the ambient share is left: 0.5 x 0.2 = 0.1.
    EXPECT_TRUE(Near(At(image, *cam, {0, 0, 5.5f}), Color(0.1f, 0.1f, 0.1f)));
}

TEST_F(GlScreenshotTest, FogThickensLinearlyTowardsItsEndDistance) {
    Camera* cam = BlackCamera();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::Magenta());
    RenderSettings::SetFogStartDistance(5.f);
    RenderSettings::SetFogEndDistance(50.f);
    MeshRenderer* quad = UnlitQuad({0, 0, 3}, Color::White());
    struct Case {
        float depth;
        float fog;  // share of fog colour
    };
    // The fog share is (depth - 5) / 45 held between 0 and 1: 27.5 gives 22.5 / 45 = 0.5, 38.75
    // gives 0.75, and depth 3 lies before the start and gets none. Past the end distance the share
    // stays at 1.
    for (const Case& c :
         {Case{3.f, 0.f}, Case{27.5f, 0.5f}, Case{38.75f, 0.75f}, Case{60.f, 1.f}, Case{900.f, 1.f}}) {
        quad->transform()->SetPosition({0, 0, c.depth});
        // Growing the quad with its depth keeps it the same size on screen, so the far cases still
        // cover the probed pixel.
        quad->size = Vec3(c.depth, c.depth, 1.f);
        const Image image = Capture();
        EXPECT_TRUE(
            Near(At(image, *cam, {0, 0, c.depth}), Color::Lerp(Color::White(), Color::Magenta(), c.fog)))
            << "at depth " << c.depth;
    }
}

TEST_F(GlScreenshotTest, HalfTransparentMaterialsBlendBackToFront) {
    Camera* cam = BlackCamera();
    UnlitQuad({0, 0, 10}, Color::Red(), 20.f);
    MeshRenderer* green = UnlitQuad({0, 0, 5}, Color(0, 1, 0, 0.5f));
    Image image = Capture();
    // Half green over red: 0.5 x (0, 1, 0) + 0.5 x (1, 0, 0).
    EXPECT_TRUE(Near(At(image, *cam, {0, 0, 5}), Color(0.5f, 0.5f, 0.f)));

    // A second pane behind the green one: blue over red first, then green over both.
    UnlitQuad({0, 0, 7}, Color(0, 0, 1, 0.5f), 6.f);
    image = Capture();
    // Blue over red gives (0.5, 0, 0.5), and green over that gives (0.25, 0.5, 0.25). The blue
    // pane was created last, so drawing in creation order would give (0.25, 0.25, 0.5) instead.
    EXPECT_TRUE(Near(At(image, *cam, {0, 0, 5}), Color(0.25f, 0.5f, 0.25f)));

    // The glass fade: alpha 0 leaves the background as it was.
    Color c = green->material()->GetColor("_BaseColor");
    c.a = 0.f;
    green->material()->SetColor("_BaseColor", c);
    image = Capture();
    // With the green pane invisible, what remains is the blue pane over red.
    EXPECT_TRUE(Near(At(image, *cam, {0, 0, 5}), Color(0.5f, 0.f, 0.5f)));
}

TEST_F(GlScreenshotTest, TextureOffsetScrollsTheTexture) {
    Camera* cam = BlackCamera();
    // Two RGBA texels in one row. Nearest filtering keeps each half of the quad a flat colour, so
    // the probes do not meet a blend.
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};  // left red, right blue
    auto tex = Texture::FromPixels(2, 1, px, TextureFilter::Nearest, TextureWrap::Repeat);
    MeshRenderer* quad = UnlitQuad({0, 0, 5}, Color::White());
    quad->sharedMaterial()->SetMainTexture(tex);
    Image image = Capture();
    // The quad spans x from -2 to 2, so x = -1 is u = 0.25 in the red texel and x = 1 is u = 0.75
    // in the blue one.
    EXPECT_TRUE(Near(At(image, *cam, {-1, 0, 5}), Color::Red())) << "u grows to the right";
    EXPECT_TRUE(Near(At(image, *cam, {1, 0, 5}), Color::Blue()));

    quad->sharedMaterial()->SetMainTextureOffset({0.5f, 0.f});
    image = Capture();
    // The offset is added to u: 0.25 becomes 0.75, which is blue, while 0.75 becomes 1.25 and
    // wraps round to 0.25, which is red. This needs the Repeat wrap mode.
    EXPECT_TRUE(Near(At(image, *cam, {-1, 0, 5}), Color::Blue()));
    EXPECT_TRUE(Near(At(image, *cam, {1, 0, 5}), Color::Red()));

    // Changing pixels reaches the GPU copy.
    tex->SetPixel(0, 0, Color::Green());
    image = Capture();
    // The offset is still in force, so the changed left texel shows on the right half. The texture
    // was already drawn before the change, so a stale GPU copy would still be red here.
    EXPECT_TRUE(Near(At(image, *cam, {1, 0, 5}), Color::Green()));
}

TEST_F(GlScreenshotTest, UiIsDrawnOverTheSceneInScreenPixelsWithClipping) {
    BlackCamera();
    UnlitQuad({0, 0, 5}, Color::Blue(), 50.f);
    auto tex = std::make_shared<Texture>(1, 1);
    tex->Fill(Color::Green());
    UIDrawList list;
    // Appends four corners and two triangles, (0, 1, 2) and (0, 2, 3). Indices refer to the whole
    // shared vertex list, so they are shifted by the number of vertices already in it; the second
    // quad uses 4 to 7.
    const auto quad = [&](Vec2 lo, Vec2 hi, Color color) {
        const std::uint32_t base = static_cast<std::uint32_t>(list.vertices.size());
        list.vertices.push_back({lo, {0, 0}, color});
        list.vertices.push_back({{hi.x, lo.y}, {1, 0}, color});
        list.vertices.push_back({hi, {1, 1}, color});
        list.vertices.push_back({{lo.x, hi.y}, {0, 1}, color});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad({100, 100}, {300, 300}, Color::Red());
    quad({400, 1000}, {500, 1100}, Color(1, 1, 1, 0.5f));
    // The commands draw consecutive ranges of six indices, one range per quad, and have to match
    // the order of the quad calls above. The first is clipped at x = 200, cutting the red quad,
    // which runs from 100 to 300, in half.
    list.commands.push_back({kWhiteTexture, 0, 6, true, {0, 0, 200, 2000}});
    list.commands.push_back({tex->id(), 6, 6, false, {}});
    RenderSystem::Get().renderer()->SubmitUI(list);
    const Image image = Capture();
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(150, 150), Color::Red())) << "bottom-left origin";
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(250, 150), Color::Blue())) << "clipped away";
    // The vertex colour multiplies the texture: white at alpha 0.5 times green is half-transparent
    // green, which over blue gives (0, 0.5, 0.5).
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(450, 1050), Color(0, 0.5f, 0.5f))) << "half green over blue";
    EXPECT_TRUE(Near(image.PixelAtScreenPoint(150, 1050), Color::Blue()));
}

// World-space patterns: tiles of the pattern scale in world units, the same on a stretched
// shape, and a gradient from the base colour at the bottom to the pattern colour at the top.
TEST_F(GlScreenshotTest, PatternMaterialsTileInWorldUnits) {
    Camera* cam = BlackCamera();
    auto checker = Material::Create("Checker", Color::Red(), ShadingModel::Unlit);
    checker->SetPattern(SurfacePattern::Checker);
    checker->SetPatternColor(Color::Blue());
    checker->SetPatternScale(0.5f);
    // A wide quad stretched 2:1: squares stay 0.5 x 0.5 world units.
    MeshRenderer* quad = UnlitQuad({0, 0, 8}, Color::White(), 1.f);
    quad->size = Vec3(4.f, 2.f, 1.f);
    // Replaces the plain white material that UnlitQuad created.
    quad->SetSharedMaterial(checker);
    auto gradient = Material::Create("Gradient", Color::Black(), ShadingModel::Unlit);
    gradient->SetPattern(SurfacePattern::Gradient);
    gradient->SetPatternColor(Color::White());
    // Two units tall around y = 3, so the gradient runs from y = 2 to y = 4.
    MakeShape(PrimitiveType::Quad, {0, 3, 8}, gradient)->size = Vec3(2.f, 2.f, 1.f);

    const Image image = Capture();
    struct Probe {
        Vec3 at;
        Color want;
    };
    // The probes sit at the centres of squares, away from the edges. Counting squares from the
    // quad's centre, an even sum of column and row is red: (0.75, 0.25) is column 1, row 0 and so
    // blue, and (-1.25, 0.25) is column -3, row 0, also blue. The negative cases show that the
    // pattern does not mirror around zero.
    for (const Probe& p : {Probe{{0.25f, 0.25f, 8}, Color::Red()}, Probe{{0.75f, 0.25f, 8}, Color::Blue()},
                           Probe{{0.75f, 0.75f, 8}, Color::Red()}, Probe{{-1.25f, 0.25f, 8}, Color::Blue()},
                           Probe{{1.75f, -0.75f, 8}, Color::Blue()}})
        EXPECT_TRUE(Near(At(image, *cam, p.at), p.want, 0.1f)) << p.at.x << "," << p.at.y;
    // These heights are a tenth and nine tenths of the way up the gradient, so the loose bounds
    // below leave a wide margin.
    const Color low = At(image, *cam, {0, 2.2f, 8}), high = At(image, *cam, {0, 3.8f, 8});
    EXPECT_LT(low.r, 0.25f);
    EXPECT_GT(high.r, 0.75f);
}

TEST_F(GlScreenshotTest, LabelsAndDebugLinesShow) {
    Camera* cam = BlackCamera();
    GameObject* go = GameObject::Create("Label");
    go->transform()->SetPosition({0, 1, 6});
    auto* text = go->AddComponent<WorldText>();
    text->text = "HHHH";
    text->size = 1.f;
    text->color = Color::Yellow();
    RenderSystem::Get().renderer()->DrawLines({{{-5, -1, 6}, {5, -1, 6}, Color::Red()}});
    const Image image = Capture();
    // Yellow glyph pixels around the label, none far from it.
    const Vec3 centre = cam->WorldToScreenPoint({0, 1, 6});
    // Half the measured width to the right of the label's centre gives its right edge in pixels.
    const Vec3 edge = cam->WorldToScreenPoint({text->Measure().x * 0.5f, 1, 6});
    int yellow = 0;
    for (int x = 0; x < width; ++x)
        yellow += Near(image.PixelAtScreenPoint(x, static_cast<int>(centre.y)), Color::Yellow(), 0.1f);
    // The row through the middle of the label crosses the upright strokes of the letters, so a
    // drawn label leaves plenty of yellow there. The upper bound is the label's full width plus a
    // few pixels, so yellow spread across the rest of the row would fail.
    EXPECT_GT(yellow, 20);
    EXPECT_LT(yellow, static_cast<int>(2 * (edge.x - centre.x)) + 4);
    // The probe is the midpoint of the line, which lies on the same row as both of its ends.
    EXPECT_TRUE(Near(At(image, *cam, {0, -1, 6}), Color::Red(), 0.1f));
}

TEST_F(GlScreenshotTest, SampleSceneScreenshotAfterThirtyFrames) {
    ASSERT_TRUE(LoadSampleScene());
    Frames(30);
    const std::string path = std::string(OBBY_BINARY_DIR) + "/render-sample.png";
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(path));
    Log::Info("sample scene screenshot: {}", path);

    // The file holds what was drawn (rows flipped back to top-down).
    auto saved = Texture::Load(path);
    // The probes below read from the loaded texture, so a missing file has to end the test here.
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), width);
    // Drawn again without advancing a frame, so the scene should look the same as in the saved
    // file.
    const Image image = Capture();
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The points lie at different heights and off-centre, so a picture saved upside down or
    // mirrored would be likely to differ at one of them.
    for (Vec2 p : {Vec2(10, 10), Vec2(width / 2, height - 5), Vec2(width - 20, height / 3)})
        EXPECT_TRUE(Near(saved->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                         image.PixelAtScreenPoint(static_cast<int>(p.x), static_cast<int>(p.y)),
                         2.f / 255.f));

    // Sky at the top, the red box where it stands (lit: red dominates), a far stone in the fog.
    const Color top = image.PixelAtScreenPoint(width / 2, height - 2);
    EXPECT_GT(top.b, top.r + 0.2f) << "blue sky above";
    // The probe sits 0.01 in front of z = 0.25. The checks compare channels loosely because
    // lighting changes the exact shade.
    const Color red = At(image, *cam, {2.5f, 0.75f, 0.25f - 0.01f});
    EXPECT_GT(red.r, 0.5f);
    EXPECT_LT(red.g, 0.3f);
    // The depth works out at 10 + 42 - 0.76 = 51.24.
    const Color far = At(image, *cam, {1.f, 0.5f, 10.f + 7 * 6.f - 0.76f});
    EXPECT_TRUE(Near(far, Color(0.85f, 0.9f, 0.97f), 0.12f)) << "deep in the fog";
}

}  // namespace
}  // namespace engine
