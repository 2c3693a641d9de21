#pragma once
// The drawing backend behind the render system: GlRenderer (a window's GL context) or
// NullRenderer (headless; counts what it would draw). A frame is
//   BeginFrame → DrawScene for each camera → (UI lists submitted meanwhile) → EndFrame
// and the base class keeps the statistics, so both backends count draw calls the same way.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ScenePass.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    /// "GL" or "Null".
    virtual std::string_view backendName() const = 0;
    /// The GPU's name (GL_RENDERER), "none" for the null backend.
    virtual std::string deviceName() const = 0;

    void BeginFrame(int width, int height);
    void DrawScene(const ScenePass& pass);
    /// Lines for the debug view, drawn with the next scene pass of the main camera (then
    /// forgotten). Collected any time during the frame.
    void DrawLines(const std::vector<DebugLine>& lines);
    /// Queues a UI draw list; every list is drawn after the 3-D scene, in submission order.
    void SubmitUI(const UIDrawList& list);
    /// Draws the queued UI and finishes the frame (the back buffer holds the picture until the
    /// window swaps).
    void EndFrame();
    /// The back buffer as an image (rows top-down). False when the backend has no pixels.
    virtual bool ReadPixels(Image& out) = 0;

    /// Statistics of the last finished frame.
    const FrameStats& stats() const { return lastStats_; }
    /// Lines queued for this frame (the render system moves them into the main camera's pass).
    std::vector<DebugLine> TakeLines() { return std::exchange(pendingLines_, {}); }
    /// The same, swapped into `out` (whose old storage the next frame's lines reuse).
    void TakeLines(std::vector<DebugLine>& out) {
        out.clear();
        out.swap(pendingLines_);
    }

protected:
    virtual void OnBeginFrame(int width, int height) = 0;
    virtual void OnDrawScene(const ScenePass& pass) = 0;
    virtual void OnDrawUI(const UIDrawList& list) = 0;
    virtual void OnEndFrame() = 0;

private:
    FrameStats stats_;
    FrameStats lastStats_;
    std::vector<DebugLine> pendingLines_;
    // Queued lists fill pendingUI_ from the front; the slots keep their storage between frames.
    std::vector<UIDrawList> pendingUI_;
    size_t pendingUICount_ = 0;
};

}  // namespace engine
