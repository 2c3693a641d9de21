// Frame cost of the play HUD and the coin bar as the player sees them (the shipped templates):
// one whole frame of the loop plus the interface's layout and draw list.
//   idle      nothing on the HUD changes (the usual frame)
//   counting  every counter changes every frame: play time, height, stage progress and a
//             booster count-down, the way a busy moment looks
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/Boot.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/CountDownGroupC2.h"
#include "game/screens/PlayGUIParkour.h"
#include "game/screens/PlayerHeightDisplayC2.h"
#include "game/screens/StageProgressUI.h"
#include "game/screens/TimeDisplayC2.h"
#include "toolkit/GUI/GUIController.h"

namespace {

struct Hud {
    engine::Scene scene;
    std::filesystem::path prefsDir;
    PlayGUIParkour* hud = nullptr;

    explicit Hud(int width, int height) {
        obby::RegisterAllTypes();
        engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        std::string pattern = (std::filesystem::temp_directory_path() / "obby-hud-bench-XXXXXX").string();
        prefsDir = mkdtemp(pattern.data());
        engine::Prefs::Open((prefsDir / "settings.db").string());
        engine::Scene::SetActive(&scene);
        engine::Time::Reset();
        engine::tween::Tweens::Reset();
        engine::Screen::SetSize(width, height);
        auto* controller = OrvikExtension::GUI::GUIController::Ins();
        hud = controller->Open<PlayGUIParkour>();
        controller->Open("CurrencyGUI");
        Frames(60);  // past the show animations
    }
    ~Hud() {
        scene.Clear();
        engine::tween::Tweens::Reset();
        engine::Scene::SetActive(nullptr);
        engine::Resources::UnloadAll();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(prefsDir, ec);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static void Frame() {
        engine::FrameLoop::Get().RunFrame(1.0 / 60.0);
        engine::ui::UiSystem::BuildDrawList();
    }
};

/// Draw commands of the frame's interface and the textures they switch between (one command
/// per run of triangles on one texture and clip).
void CountDraws(benchmark::State& state) {
    const engine::UIDrawList& list = engine::ui::UiSystem::BuildDrawList();
    std::set<engine::TextureId> textures;
    for (const engine::UIDrawCommand& c : list.commands) textures.insert(c.texture);
    state.counters["draws"] = static_cast<double>(list.commands.size());
    state.counters["textures"] = static_cast<double>(textures.size());
}

void BM_Hud_Idle(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) Hud::Frame();
    CountDraws(state);
}
BENCHMARK(BM_Hud_Idle)->Args({720, 1280})->Args({1080, 2400})->Unit(benchmark::kMicrosecond);

void BM_Hud_EveryCounterChanging(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto* time = hud.hud->GetComponentInChildren<TimeDisplayC2>();
    auto* height = hud.hud->GetComponentInChildren<PlayerHeightDisplayC2>();
    auto* progress = hud.hud->GetComponentInChildren<StageProgressUI>();
    // A booster's count-down ring with its seconds, beside the jump button.
    engine::GameObject* ring = engine::GameObject::Create("CountDown", hud.hud->transform());
    ring->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({100.f, 100.f});
    auto* countDown = ring->AddComponent<CountDownGroupC2>();
    auto* fill = ring->AddComponent<engine::ui::Image>();
    fill->type = engine::ui::ImageType::Filled;
    countDown->progressImage.Reset(fill);
    engine::GameObject* seconds = engine::GameObject::Create("Seconds", ring->transform());
    seconds->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({100.f, 100.f});
    countDown->timeText.Reset(seconds->AddComponent<engine::ui::Text>());
    float t = 0.f;
    int frame = 0;
    for (auto _ : state) {
        // A new second, a new metre and a new stage every frame: every text rebuilds.
        t += 1.f;
        ++frame;
        time->Show(t);
        height->Show(static_cast<float>(frame % 500));
        progress->Show(frame % 40, 40);
        if (frame % 120 == 1) countDown->CountDown(30.f);
        Hud::Frame();
    }
    CountDraws(state);
}
BENCHMARK(BM_Hud_EveryCounterChanging)->Args({720, 1280})->Args({1080, 2400})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
