// The parts of RenderSystem that need a window and GL.
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine {

bool RenderSystem::InitGl(Window& window) {
    // Shutting down first means a second call cannot leave two frame hooks, and a failure below
    // leaves renderer_ empty, which isInitialized() reports as false.
    Shutdown();
    if (!window.isOpen()) {
        Log::Error("RenderSystem: InitGl needs an open window");
        return false;
    }
    auto gl = std::make_unique<GlRenderer>(window.isGles());
    // The backend stays in a local until it passes this check, so a failed one is destroyed here.
    if (!gl->ok()) {
        Log::Error("RenderSystem: the GL renderer did not start on {}", window.glRenderer());
        return false;
    }
    renderer_ = std::move(gl);
    window_ = &window;
    frameHook_ = FrameLoop::Get().AddSystem(LoopStage::Render, SystemOrder::Render, [this] {
        if (drawsOnFrameLoop_) RenderFrame();
    });
    return true;
}

void RenderSystem::Present() {
    if (window_) window_->SwapBuffers();
}

}  // namespace engine
