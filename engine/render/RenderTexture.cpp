/*
 * Keeps a registry from texture id to live render texture, which the constructor fills, the
 * destructor empties and Find searches.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
// Main thread only, like the cameras that own render textures.
std::unordered_map<TextureId, RenderTexture*>& Live() {
    // Never deleted, so a render texture destroyed during program exit can still erase itself from
    // the map.
    static auto* live = new std::unordered_map<TextureId, RenderTexture*>;
    return *live;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : placeholder_(std::make_unique<Texture>(1, 1)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)) {
    Live()[id()] = this;
}

RenderTexture::~RenderTexture() {
    Live().erase(id());
}

RenderTexture* RenderTexture::Find(TextureId id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}

}  // namespace engine
