/*
 * Records each frame's passes and UI lists, then swaps them with the last frame's.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::OnBeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    passCount_ = 0;
    uiCount_ = 0;
}

void NullRenderer::OnEndFrame() {
    // Trims leftovers when this frame filled fewer slots.
    passes_.resize(passCount_);
    ui_.resize(uiCount_);
    passes_.swap(lastPasses_);
    ui_.swap(lastUI_);
    passCount_ = 0;
    uiCount_ = 0;
    ++framesDrawn_;
}

}  // namespace engine
