#pragma once
// A picture a camera draws into instead of the screen (a camera with a target size), for a 3-D
// model shown inside the interface: a RawImage shows it. It has colour with alpha (a camera
// clearing to a transparent background leaves the model on see-through pixels) and its own
// depth buffer.
//
// It costs nothing while nothing shows it: the interface asks for it (Request) when it draws
// an image of it, and the render system draws its camera in the same frame, after the
// interface is gathered and before it is drawn, only when asked. The GL backend keeps a
// framebuffer per render texture, made at its first draw and freed when it is destroyed; the
// null backend records the pass like any other.
#include <memory>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
public:
    /// Sizes below 1 become 1.
    RenderTexture(int width, int height);

    /// The id draw lists and materials name it by.
    TextureId id() const { return placeholder_->id(); }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Something will show this picture in the current frame: its camera is to draw.
    void Request() { requested_ = true; }
    /// Whether it was asked for since the last call (the render system asks once per frame).
    bool TakeRequest() { return std::exchange(requested_, false); }
    /// The render texture with this id, or nullptr.
    static RenderTexture* Find(TextureId id);

    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

private:
    // Takes an id from the textures' registry (and, being transparent, is what a backend without
    // render targets shows); its destruction tells the backends to free the framebuffer.
    std::unique_ptr<Texture> placeholder_;
    int width_, height_;
    bool requested_ = false;
};

}  // namespace engine
