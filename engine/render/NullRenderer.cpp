#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::OnBeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    passes_.clear();
    ui_.clear();
}

void NullRenderer::OnEndFrame() {
    lastPasses_ = std::move(passes_);
    lastUI_ = std::move(ui_);
    passes_.clear();
    ui_.clear();
    ++framesDrawn_;
}

}  // namespace engine
