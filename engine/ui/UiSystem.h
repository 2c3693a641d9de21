#pragma once
// The interface's place in the frame. Started by the first canvas that is enabled:
//   LoopStage::UIEvents  root canvases follow the screen, then the EventSystem sends this
//                        frame's pointer events;
//   render               after the 3-D scene, every root canvas is laid out and drawn into one
//                        draw list, handed to Renderer::SubmitUI.
#include "engine/render/UIDrawList.h"

namespace engine::ui {

class UiSystem {
public:
    /// Joins the frame loop and the renderer once (later calls do nothing).
    static void EnsureStarted();
    /// What the UIEvents stage runs.
    static void RunEvents();
    /// Builds this frame's draw list (what the render hook submits).
    static const UIDrawList& BuildDrawList();
    /// The list built last.
    static const UIDrawList& lastDrawList();
};

}  // namespace engine::ui
