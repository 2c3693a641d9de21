#pragma once
// The headless backend: draws nothing, counts what it would draw (Renderer::stats) and keeps
// the last frame's passes and UI lists so tests can look at what was gathered.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    std::string_view backendName() const override { return "Null"; }
    std::string deviceName() const override { return "none"; }
    bool ReadPixels(Image&) override { return false; }

    /// The scene passes and UI lists of the last finished frame.
    const std::vector<ScenePass>& lastPasses() const { return lastPasses_; }
    const std::vector<UIDrawList>& lastUI() const { return lastUI_; }
    int framesDrawn() const { return framesDrawn_; }
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    void OnBeginFrame(int width, int height) override;
    void OnDrawScene(const ScenePass& pass) override { passes_.push_back(pass); }
    void OnDrawUI(const UIDrawList& list) override { ui_.push_back(list); }
    void OnEndFrame() override;

private:
    std::vector<ScenePass> passes_, lastPasses_;
    std::vector<UIDrawList> ui_, lastUI_;
    int framesDrawn_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
