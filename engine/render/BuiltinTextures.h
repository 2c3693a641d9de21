#pragma once
// Small textures the renderer makes itself (shared, built on first use, main thread).
#include <memory>

#include "engine/render/Texture.h"

namespace engine::BuiltinTextures {

/// A white disc whose alpha falls smoothly from 1 at the centre to 0 at the edge (particles,
/// blob shadows).
const std::shared_ptr<Texture>& SoftDot();
/// A white ring (count-down rings drawn with a radial fill).
const std::shared_ptr<Texture>& Ring();

}  // namespace engine::BuiltinTextures
