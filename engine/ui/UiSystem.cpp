/*
 * Hooks the interface into the frame loop and the renderer, and keeps one draw list that each
 * build empties and refills. The render hook builds it only when a renderer exists and passes are
 * gathered; otherwise it stops early, at most updating the layout.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {
UIDrawList& DrawList() {
    static UIDrawList list;
    return list;
}
}  // namespace

void UiSystem::EnsureStarted() {
    static bool started = false;
    if (started) return;
    started = true;
    FrameLoop::Get().AddSystem(LoopStage::UIEvents, SystemOrder::UIEvents, [] { RunEvents(); }).Release();
    RenderSystem::Get()
        .onRenderUI()
        .Subscribe([] {
            Renderer* renderer = RenderSystem::Get().renderer();
            if (!renderer) return;
            // A frame nobody sees: only what game code and pointer events read, the layout.
            if (!RenderSystem::Get().gathersPasses()) {
                Canvas::ForceUpdateCanvases();
                return;
            }
            const UIDrawList& list = BuildDrawList();
            if (!list.commands.empty()) renderer->SubmitUI(list);
        })
        .Release();
}

void UiSystem::RunEvents() {
    static std::vector<Canvas*> roots;  // kept between frames
    Canvas::GetRootCanvasesInDrawOrder(roots);
    // Roots are refreshed before Process, so pointer events meet canvases already fitted to this
    // frame's screen.
    for (Canvas* c : roots) c->RefreshRoot();
    EventSystem::Get().Process();
}

const UIDrawList& UiSystem::BuildDrawList() {
    UIDrawList& list = DrawList();
    list.Clear();
    Canvas::BuildAll(list);
    return list;
}

// Unchanged on frames where only the layout runs, and empty before the first build.
const UIDrawList& UiSystem::lastDrawList() {
    return DrawList();
}

}  // namespace engine::ui
