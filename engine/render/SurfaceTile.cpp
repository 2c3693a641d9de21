/*
 * Converts a tile's pixel rectangle and padding into the values a shader samples with, which
 * TileSamplingOf gathers for a material.
 */
#include "engine/render/SurfaceTile.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

void SurfaceTile::SetTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // Changes the shared texture itself, so every other user of it is affected.
    if (texture_) texture_->SetFilter(TextureFilter::Mipmapped);
}

Vec4 SurfaceTile::uvRect() const {
    if (!texture_ || rect_.z <= 0.f || rect_.w <= 0.f) return {0.f, 0.f, 1.f, 1.f};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.z / w, rect_.w / h};
}

float SurfaceTile::maxLod() const {
    // Padding of 32 gives level 5. Below 1 the logarithm would be negative, so level 0 is used.
    return padding_ >= 1.f ? std::floor(std::log2(padding_)) : 0.f;
}

TileSampling TileSamplingOf(const Material& material) {
    TileSampling out;
    const std::shared_ptr<SurfaceTile>& tile = material.tile();
    if (!tile || !tile->texture()) return out;
    out.texture = tile->texture()->id();
    out.uvRect = tile->uvRect();
    out.worldSize = std::max(material.tileScale(), 0.001f);
    out.maxLod = tile->maxLod();
    return out;
}

}  // namespace engine
