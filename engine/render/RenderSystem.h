#pragma once
// Owns the active renderer and draws the active scene once per frame at the frame loop's
// Render stage: every enabled camera by depth (sky, opaque meshes batched by mesh and material,
// transparent things back to front, debug lines), then the UI, then the window swaps.
//
//   RenderSystem::Get().InitGl(window);   // windowed: GL on the window's context
//   RenderSystem::Get().InitNull();       // headless: counts what it would draw
//   RenderSystem::Get().InitNull(false);  // headless runs nobody looks at: gathers nothing
//
// UI code submits its draw lists from onRenderUI() (raised after the 3-D scene each frame) or
// any time before, through renderer().SubmitUI().
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePass.h"

namespace engine {

class Window;
class Camera;

class RenderSystem {
public:
    static RenderSystem& Get();

    /// Creates the GL backend on `window`'s context and joins the frame loop. False (logged)
    /// when the GL backend cannot start; the system is then left uninitialised.
    bool InitGl(Window& window);
    /// The null backend; joins the frame loop. With `gathersPasses` it gathers every frame's
    /// passes and UI lists as the GL backend would (tests and benchmarks look at them); without,
    /// for headless runs that show nothing, a frame gathers no scene pass and the interface is
    /// only laid out (what pointer events and game code read), which is most of a headless
    /// frame's cost saved without changing what the simulation does.
    void InitNull(bool gathersPasses = true);
    /// Leaves the frame loop and drops the backend. Call it before closing the window: GL objects
    /// are freed on the window's context.
    void Shutdown();

    bool isInitialized() const { return renderer_ != nullptr; }
    /// Whether frames gather what they draw (false only for a null backend told not to).
    bool gathersPasses() const { return gathersPasses_; }
    /// The active backend (nullptr before Init).
    Renderer* renderer() const { return renderer_.get(); }

    /// Draws the active scene and presents it (what the Render stage runs).
    void RenderFrame();
    /// Whether the frame loop's Render stage draws (default true). A windowed loop that runs
    /// several simulation frames per display refresh turns it off and calls RenderFrame itself.
    void SetDrawsOnFrameLoop(bool draws) { drawsOnFrameLoop_ = draws; }
    bool drawsOnFrameLoop() const { return drawsOnFrameLoop_; }
    /// Draws the active scene into the back buffer without presenting and reads it back.
    bool CaptureFrame(Image& out);
    /// Draws the active scene and writes the picture to a PNG file (parent folders must
    /// exist). False, logged, on the null backend or when writing fails.
    bool SaveScreenshot(const std::string& path);

    /// Raised each frame after the 3-D scene is drawn; submit UI draw lists here.
    Event<>& onRenderUI() { return onRenderUI_; }
    /// Statistics of the last drawn frame.
    FrameStats lastFrameStats() const { return renderer_ ? renderer_->stats() : FrameStats{}; }

    /// Gathers one camera's pass from the enabled renderers of the active scene (GL-free; the
    /// backends draw what this returns).
    static void BuildPass(const Camera& camera, int width, int height, ScenePass& out);

private:
    RenderSystem() = default;
    ~RenderSystem();
    void DrawActiveScene();
    /// Swaps the window's buffers (GL backend only).
    void Present();

    std::unique_ptr<Renderer> renderer_;
    Window* window_ = nullptr;
    bool drawsOnFrameLoop_ = true;
    bool gathersPasses_ = true;
    Connection frameHook_;
    Event<> onRenderUI_;
    ScenePass pass_;
    // Reused from frame to frame.
    std::vector<Camera*> cameras_;
    std::vector<DebugLine> lines_;
};

}  // namespace engine
