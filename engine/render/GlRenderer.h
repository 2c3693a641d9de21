#pragma once
// The GL backend (OpenGL ES 3.0 or GL 3.3 core, through libepoxy) for the context current on
// the calling thread. Meshes and textures are uploaded on first use and again when their
// version changes; opaque batches are drawn instanced.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer final : public Renderer {
public:
    /// Needs a current context; `gles` picks the shader dialect.
    explicit GlRenderer(bool gles);
    ~GlRenderer() override;
    /// False when the shaders failed to build (logged); do not draw with it then.
    bool ok() const { return ok_; }

    std::string_view backendName() const override { return "GL"; }
    std::string deviceName() const override { return device_; }
    bool ReadPixels(Image& out) override;

protected:
    void OnBeginFrame(int width, int height) override;
    void OnDrawScene(const ScenePass& pass) override;
    void OnDrawUI(const UIDrawList& list) override;
    void OnEndFrame() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string device_;
    bool ok_ = false;
};

}  // namespace engine
