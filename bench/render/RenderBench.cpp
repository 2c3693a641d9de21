// Whole frames of the GL backend at the window's size (720x1280 by default) and the CPU cost of
// gathering a frame. Run with a display (xvfb-run -a -s "-screen 0 720x1280x24") or with
// SDL_VIDEODRIVER=offscreen. Counters: fps, draw calls and triangles per frame; the label
// names the GL renderer. Box arguments: materials 0 = one shared, 1 = one each differing in
// colour, 2 = one each with its own texture offset. The sample scene's look: msaa = samples
// asked of the window (0 or 4), patterns = 0 draws its patterned materials plain, tiles = 0
// draws its materials without their surface tiles, shadows = 0 turns its blob shadows off.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SurfaceTile.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;

/// One window per anti-aliasing setting for the whole run (4x MSAA by default).
Window* SharedWindow(int msaaSamples = 4) {
    static std::unique_ptr<Window> windows[2];
    std::unique_ptr<Window>& window = windows[msaaSamples > 0 ? 1 : 0];
    if (!window) {
        window = std::make_unique<Window>();
        WindowSettings s;
        s.title = "render bench";
        s.vsync = false;
        s.msaaSamples = msaaSamples;
        if (!window->Open(s)) window.reset();
    }
    return window.get();
}

/// A fresh scene drawn by `backend` ("gl" or "null").
class BenchScene {
public:
    explicit BenchScene(bool gl, int msaaSamples = 4) {
        Log::SetConsoleLevel(LogLevel::Warning);
        Time::Reset();
        Scene::SetActive(&scene_);
        RenderSettings::Reset();
        if (gl) {
            Window* window = SharedWindow(msaaSamples);
            ok_ = window && RenderSystem::Get().InitGl(*window);
            if (ok_) Screen::SetSize(window->drawableWidth(), window->drawableHeight());
        } else {
            RenderSystem::Get().InitNull();
            Screen::SetSize(720, 1280);
            ok_ = true;
        }
    }
    ~BenchScene() {
        RenderSystem::Get().Shutdown();
        scene_.Clear();
        Scene::SetActive(nullptr);
    }
    bool ok() const { return ok_; }

private:
    Scene scene_;
    bool ok_ = false;
};

/// How the 2,000 boxes' materials differ.
enum class BoxMaterials {
    Shared = 0,           ///< one material for all
    OwnColour = 1,        ///< a material each, differing in colour only (still batched)
    OwnTextureOffset = 2  ///< a material each with its own texture offset (one draw call each)
};

/// 2,000 boxes on a 40 x 50 grid, every one in view.
void BuildBoxes(BoxMaterials kind) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    // Straight down from high enough that the whole grid is in the narrow (portrait) width.
    cam->transform()->SetPosition({-0.75f, 100.f, 36.75f});
    cam->transform()->SetEulerAngles({90.f, 0.f, 0.f});
    cam->AddComponent<Camera>()->farClipPlane = 300.f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.f, -30.f, 0.f});
    sun->AddComponent<Light>();
    auto shared = Material::Create("Box", Color(0.6f, 0.4f, 0.9f));
    const std::uint8_t checker[] = {255, 255, 255, 255, 120, 120, 120, 255,
                                    120, 120, 120, 255, 255, 255, 255, 255};
    auto texture = Texture::FromPixels(2, 2, checker, TextureFilter::Nearest, TextureWrap::Repeat);
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition({(i % 40) * 1.5f - 30.f, 0.5f, (i / 40) * 1.5f});
        auto* r = go->AddComponent<MeshRenderer>();
        if (kind == BoxMaterials::Shared) {
            r->SetSharedMaterial(shared);
            continue;
        }
        auto own = Material::Create("Box", Color((i % 7) / 7.f, (i % 11) / 11.f, (i % 13) / 13.f));
        if (kind == BoxMaterials::OwnTextureOffset) {
            own->SetMainTexture(texture);
            own->SetMainTextureOffset({i * 0.01f, 0.f});
        }
        r->SetSharedMaterial(own);
    }
}

void Report(benchmark::State& state) {
    const FrameStats stats = RenderSystem::Get().lastFrameStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    if (Renderer* r = RenderSystem::Get().renderer())
        state.SetLabel(std::string(r->backendName()) + " " + r->deviceName() + " " +
                       std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
}

void RunFrames(benchmark::State& state, bool gl) {
    for (auto _ : state) {
        FrameLoop::Get().RunFrame(1.0 / 60.0);
        // Count the GPU's work in the frame, not just its submission.
        if (gl) glFinish();
    }
    Report(state);
}

void BM_SampleSceneFrame(benchmark::State& state) {
    BenchScene bench(true);
    if (!bench.ok()) return state.SkipWithError("no GL window (use xvfb-run or SDL_VIDEODRIVER=offscreen)");
    RegisterRenderTypes();
    RegisterAudioTypes();  // the sample scene has music and sounds
    Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
    if (!SceneLoader::Load("sample")) return state.SkipWithError("sample scene did not load");
    RunFrames(state, true);
}
BENCHMARK(BM_SampleSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SampleSceneLook(benchmark::State& state) {
    BenchScene bench(true, static_cast<int>(state.range(0)));
    if (!bench.ok()) return state.SkipWithError("no GL window (use xvfb-run or SDL_VIDEODRIVER=offscreen)");
    RegisterRenderTypes();
    RegisterAudioTypes();  // the sample scene has music and sounds
    Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
    if (!SceneLoader::Load("sample")) return state.SkipWithError("sample scene did not load");
    // Renderers drawn with a pattern, counted before any is turned off: materials are shared,
    // so turning one off while counting would hide the other renderers that use it.
    int patterned = 0;
    std::vector<Material*> patternedMaterials;
    for (const auto& go : Scene::Active().objects())
        if (auto* r = go->GetComponent<MeshRenderer>())
            for (const auto& m : r->sharedMaterials())
                if (m && m->pattern() != SurfacePattern::None) {
                    ++patterned;
                    patternedMaterials.push_back(m.get());
                }
    if (state.range(1) == 0)
        for (Material* m : patternedMaterials) m->SetPattern(SurfacePattern::None);
    // Tiled renderers, counted the same way.
    int tiled = 0;
    std::vector<Material*> tiledMaterials;
    for (const auto& go : Scene::Active().objects())
        if (auto* r = go->GetComponent<MeshRenderer>())
            for (const auto& m : r->sharedMaterials())
                if (m && m->tile()) {
                    ++tiled;
                    tiledMaterials.push_back(m.get());
                }
    if (state.range(2) == 0)
        for (Material* m : tiledMaterials) m->SetTile(nullptr);
    int shadows = 0;
    for (const auto& go : Scene::Active().objects())
        if (auto* blob = go->GetComponent<BlobShadow>()) {
            ++shadows;
            if (state.range(3) == 0) blob->SetEnabled(false);
        }
    state.counters["patterned"] = patterned;
    state.counters["tiled"] = tiled;
    state.counters["blobShadows"] = shadows;
    state.counters["samples"] = SharedWindow(static_cast<int>(state.range(0)))->msaaSamples();
    RunFrames(state, true);
}
BENCHMARK(BM_SampleSceneLook)
    ->ArgNames({"msaa", "patterns", "tiles", "shadows"})
    ->Args({0, 0, 0, 1})
    ->Args({0, 1, 0, 1})
    ->Args({0, 1, 1, 1})
    ->Args({4, 0, 0, 1})
    ->Args({4, 1, 0, 1})
    ->Args({4, 1, 1, 1})
    ->Args({4, 1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BoxesFrame(benchmark::State& state) {
    BenchScene bench(true);
    if (!bench.ok()) return state.SkipWithError("no GL window (use xvfb-run or SDL_VIDEODRIVER=offscreen)");
    BuildBoxes(static_cast<BoxMaterials>(state.range(0)));
    RunFrames(state, true);
}
BENCHMARK(BM_BoxesFrame)
    ->ArgName("materials")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The CPU side alone: culling, batching and sorting 2,000 boxes (null backend).
void BM_BoxesGatherNull(benchmark::State& state) {
    BenchScene bench(false);
    BuildBoxes(static_cast<BoxMaterials>(state.range(0)));
    RunFrames(state, false);
}
BENCHMARK(BM_BoxesGatherNull)->ArgName("materials")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

/// Gathering alone in worlds of static boxes that grow while the view stays: a camera near the
/// ground of a square field of `range(0)` boxes 2 m apart, seeing what lies within 80 m ahead.
/// The cost should follow the `visible` counter, not the number of boxes.
void BM_StaticWorldGather(benchmark::State& state) {
    BenchScene bench(false);
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform()->SetPosition({0.f, 3.f, 0.f});
    camObject->transform()->SetEulerAngles({10.f, 45.f, 0.f});
    Camera* camera = camObject->AddComponent<Camera>();
    camera->farClipPlane = 80.f;
    auto shared = Material::Create("Box", Color(0.6f, 0.4f, 0.9f));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition({(i % side - side / 2) * 2.f, 0.5f, (i / side - side / 2) * 2.f});
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    }
    ScenePass pass;
    RenderSystem::BuildPass(*camera, 720, 1280, pass);
    for (auto _ : state) {
        RenderSystem::BuildPass(*camera, 720, 1280, pass);
        benchmark::DoNotOptimize(pass.instances.data());
    }
    state.counters["visible"] = static_cast<double>(pass.instances.size());
}
BENCHMARK(BM_StaticWorldGather)
    ->ArgName("boxes")
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
