// Layout and draw-list building of one screen of 300 interface elements: 100 cells in a 4 x 25
// grid, each a nine-sliced rounded panel, an icon and a label (a busy shop screen).
//   static      nothing changed since the last frame (the usual case)
//   resized     the screen's root panel changes size every frame, so every element lays out
//   relabelled  every label gets a new text every frame (texts rebuild their glyph quads)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Screen300 {
    Scene scene;
    RectTransform* panel = nullptr;
    std::vector<Text*> labels;

    Screen300() {
        Scene::SetActive(&scene);
        Screen::SetSize(1080, 1920);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<Canvas>();
        panel = Add("Panel", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto rounded = Sprite::RoundedRect(16);
        auto icon = Sprite::Circle(64);
        for (int i = 0; i < 100; ++i) {
            // Cells of a 4 x 25 grid (180 x 51 units on the 720 x 1280 canvas).
            const float x = static_cast<float>(i % 4) / 4.f, y = static_cast<float>(i / 4) / 25.f;
            RectTransform* row =
                Add("Row", panel->transform(), {x, y}, {x + 0.25f, y + 0.04f}, {0, 0}, {-4, -4});
            auto* bg = row->gameObject()->AddComponent<Image>();
            bg->sprite = rounded;
            bg->type = ImageType::Sliced;
            RectTransform* iconRect = Add("Icon", row->transform(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {32, 32});
            iconRect->gameObject()->AddComponent<Image>()->sprite = icon;
            RectTransform* labelRect = Add("Label", row->transform(), {0, 0}, {1, 1}, {20, 0}, {-40, 0});
            auto* label = labelRect->gameObject()->AddComponent<Text>();
            label->text = "Item " + std::to_string(i);
            label->fontSize = 18;
            label->alignment = TextAnchor::MiddleCenter;
            labels.push_back(label);
        }
        UiSystem::BuildDrawList();
    }
    ~Screen300() {
        scene.Clear();
        Scene::SetActive(nullptr);
    }
    static RectTransform* Add(const char* name, Transform* parent, Vec2 aMin, Vec2 aMax, Vec2 pos,
                              Vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(aMin, aMax);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
};

void BM_Screen300_Static(benchmark::State& state) {
    Screen300 screen;
    size_t vertices = 0;
    for (auto _ : state) vertices = UiSystem::BuildDrawList().vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["commands"] = static_cast<double>(UiSystem::lastDrawList().commands.size());
}
BENCHMARK(BM_Screen300_Static)->Unit(benchmark::kMicrosecond);

void BM_Screen300_Resized(benchmark::State& state) {
    Screen300 screen;
    int frame = 0;
    for (auto _ : state) {
        screen.panel->SetSizeDelta({static_cast<float>(frame++ % 2) * -10.f, 0.f});
        benchmark::DoNotOptimize(UiSystem::BuildDrawList().vertices.size());
    }
}
BENCHMARK(BM_Screen300_Resized)->Unit(benchmark::kMicrosecond);

void BM_Screen300_Relabelled(benchmark::State& state) {
    Screen300 screen;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < screen.labels.size(); ++i)
            screen.labels[i]->text = "Item " + std::to_string(i) + (frame % 2 ? "!" : "?");
        benchmark::DoNotOptimize(UiSystem::BuildDrawList().vertices.size());
    }
}
BENCHMARK(BM_Screen300_Relabelled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
