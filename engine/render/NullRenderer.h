#pragma once
// The headless backend: draws nothing, counts what it would draw (Renderer::stats) and keeps
// the last frame's passes and UI lists so tests can look at what was gathered. Their copies
// reuse the storage of the frame before, so a steady frame allocates nothing.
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
    void OnDrawScene(const ScenePass& pass) override { CopyInto(passes_, passCount_, pass); }
    void OnDrawUI(const UIDrawList& list) override { CopyInto(ui_, uiCount_, list); }
    void OnEndFrame() override;

private:
    /// Copies into the next slot, reusing the storage a slot kept from two frames ago.
    template <class T>
    static void CopyInto(std::vector<T>& slots, size_t& count, const T& value) {
        if (count < slots.size())
            slots[count] = value;
        else
            slots.push_back(value);
        ++count;
    }

    // This frame's copies fill passes_ and ui_ from the front; at the end of the frame they
    // change places with the last frame's.
    std::vector<ScenePass> passes_, lastPasses_;
    std::vector<UIDrawList> ui_, lastUI_;
    size_t passCount_ = 0, uiCount_ = 0;
    int framesDrawn_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
