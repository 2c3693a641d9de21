// Layout and draw-list building of one screen of 300 interface elements: 100 cells in a 4 x 25
// grid, each a nine-sliced rounded panel, an icon and a label (a busy shop screen).
//   static      nothing changed since the last frame (the usual case)
//   resized     the screen's root panel changes size every frame, so every element lays out
//   relabelled  every label gets a new text every frame (texts rebuild their glyph quads)
// With a list: the same screen plus a masked scroll view of 40 cells (a panel, an icon and a
// label each) in a 4-column grid sized by a fitter; idle, or scrolled a little every frame
// (the content moves, the grid and fitter check their layout, cells go in and out of view).
// With plain cells: the same 40 cells in the same grid, without the mask and the scroll view,
// so every cell is drawn (what the list's elements would cost as plain elements).
// Held finger: a finger held on a cell is raycast every frame, with nothing else changing or
// with a knob moving elsewhere on the screen.
// Whole idle frames: the frame loop runs (the scroll view's LateUpdate, the event system), then
// the draw list is built; the counters say how many layout changes and content moves the idle
// frames made (none: a still scroll view writes nothing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Screen300 {
    Scene scene;
    RectTransform* panel = nullptr;
    RectTransform* listContent = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Text*> labels;

    explicit Screen300(bool withList = false, bool masked = true) {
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
        if (withList) AddList(root->transform(), rounded, icon, masked);
        UiSystem::BuildDrawList();
    }
    /// A 640 x 400 masked view over a 4 x 10 grid of 150 x 120 cells (unmasked and still: the
    /// same grid, all of it drawn).
    void AddList(Transform* root, const std::shared_ptr<Sprite>& rounded, const std::shared_ptr<Sprite>& icon,
                 bool masked) {
        RectTransform* view = Add("View", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 400});
        view->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.3f);
        if (masked) view->gameObject()->AddComponent<RectMask2D>();
        listContent = Add("Content", view->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 0});
        listContent->SetPivot({0.5f, 1.f});
        auto* grid = listContent->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {150, 120};
        grid->spacing = {10, 10};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 4;
        listContent->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        if (masked) {
            scroll = view->gameObject()->AddComponent<ScrollRect>();
            scroll->content.Reset(listContent);
            scroll->horizontal = false;
        }
        for (int i = 0; i < 40; ++i) {
            GameObject* cell = GameObject::Create("Cell", listContent->transform());
            cell->AddComponent<RectTransform>();
            auto* bg = cell->AddComponent<Image>();
            bg->sprite = rounded;
            bg->type = ImageType::Sliced;
            Add("Icon", cell->transform(), {0.5f, 0.6f}, {0.5f, 0.6f}, {0, 0}, {48, 48})
                ->gameObject()
                ->AddComponent<Image>()
                ->sprite = icon;
            auto* label = Add("Label", cell->transform(), {0, 0}, {1, 0.3f}, {0, 0}, {0, 0})
                              ->gameObject()
                              ->AddComponent<Text>();
            label->text = "Skin " + std::to_string(i);
            label->fontSize = 18;
            label->alignment = TextAnchor::MiddleCenter;
        }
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

void BM_Screen300_WithListIdle(benchmark::State& state) {
    Screen300 screen(true);
    size_t vertices = 0;
    for (auto _ : state) vertices = UiSystem::BuildDrawList().vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_Screen300_WithListIdle)->Unit(benchmark::kMicrosecond);

void BM_Screen300_WithPlainCellsIdle(benchmark::State& state) {
    Screen300 screen(true, false);
    size_t vertices = 0;
    for (auto _ : state) vertices = UiSystem::BuildDrawList().vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_Screen300_WithPlainCellsIdle)->Unit(benchmark::kMicrosecond);

void BM_Screen300_WithListScrolling(benchmark::State& state) {
    Screen300 screen(true);
    // Down and back up over the 1,290 units of cells, 7 units a frame.
    float y = 0.f, step = 7.f;
    for (auto _ : state) {
        y += step;
        if (y > 880.f || y < 0.f) step = -step;
        screen.listContent->SetAnchoredPosition({0.f, y});
        benchmark::DoNotOptimize(UiSystem::BuildDrawList().vertices.size());
    }
}
BENCHMARK(BM_Screen300_WithListScrolling)->Unit(benchmark::kMicrosecond);

/// Whole frames of a screen nobody touches: the frame loop, then the draw list.
void IdleFrames(benchmark::State& state, bool withList) {
    Screen300 screen(withList);
    FrameLoop::Get().RunFrame(1.0 / 60.0);  // starts the components
    UiSystem::BuildDrawList();
    int moves = 0;
    Connection watch;
    if (screen.scroll) watch = screen.scroll->onValueChanged.Subscribe([&](Vec2) { ++moves; });
    // Layout values written anywhere in the screen, and changes that lay out every element.
    const RectTransform* root =
        screen.panel->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    const auto changes = [&] { return root->subtreeChanges() + RectTransform::layoutEpoch(); };
    const std::uint32_t before = changes();
    for (auto _ : state) {
        FrameLoop::Get().RunFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(UiSystem::BuildDrawList().vertices.size());
    }
    state.counters["layoutChanges"] = static_cast<double>(changes() - before);
    state.counters["contentMoves"] = static_cast<double>(moves);
}
void BM_Screen300_IdleFrame(benchmark::State& state) {
    IdleFrames(state, false);
}
BENCHMARK(BM_Screen300_IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_Screen300_WithListIdleFrame(benchmark::State& state) {
    IdleFrames(state, true);
}
BENCHMARK(BM_Screen300_WithListIdleFrame)->Unit(benchmark::kMicrosecond);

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

/// A finger held on a cell near the bottom of the screen, wobbling by a pixel each frame (a held
/// joystick): its pointer is raycast through the screen every frame, past every element drawn
/// after the cell. With a knob, a small image drawn over everything, away from the finger, moves
/// each frame (a handle, a pulsing button).
void HeldFinger(benchmark::State& state, bool knobMoves) {
    Screen300 screen;
    Transform* root = screen.panel->transform()->parent();
    RectTransform* knob = Screen300::Add("Knob", root, {1, 1}, {1, 1}, {-60, -60}, {40, 40});
    knob->gameObject()->AddComponent<Image>();
    UiSystem::BuildDrawList();
    EventSystem& events = EventSystem::Get();
    events.Reset();
    events.ProcessPointer(1, TouchPhase::Began, {90.f, 30.f});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const float wobble = static_cast<float>(frame % 2);
        if (knobMoves) knob->SetAnchoredPosition({-60.f + wobble, -60.f});
        events.ProcessPointer(1, TouchPhase::Moved, {90.f + wobble, 30.f});
        benchmark::DoNotOptimize(events.GetPointer(1));
    }
    events.ProcessPointer(1, TouchPhase::Ended, {90.f, 30.f});
}
void BM_Screen300_HeldFinger(benchmark::State& state) {
    HeldFinger(state, false);
}
BENCHMARK(BM_Screen300_HeldFinger)->Unit(benchmark::kMicrosecond);
void BM_Screen300_HeldFingerKnobMoves(benchmark::State& state) {
    HeldFinger(state, true);
}
BENCHMARK(BM_Screen300_HeldFingerKnobMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
