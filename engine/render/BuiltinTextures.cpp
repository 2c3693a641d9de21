#include "engine/render/BuiltinTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::BuiltinTextures {

namespace {
constexpr int kSize = 64;

template <class AlphaFn>
std::shared_ptr<Texture> MakeRadial(AlphaFn alphaAt) {
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance from the centre in units of the radius (pixel centres).
            const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &px[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alphaAt(r), 0.f, 1.f) * 255.f));
        }
    return Texture::FromPixels(kSize, kSize, px, TextureFilter::Linear, TextureWrap::Clamp);
}
}  // namespace

const std::shared_ptr<Texture>& SoftDot() {
    static std::shared_ptr<Texture> texture = MakeRadial([](float r) {
        const float t = std::clamp(1.f - r, 0.f, 1.f);
        return t * t * (3.f - 2.f * t);
    });
    return texture;
}

const std::shared_ptr<Texture>& Ring() {
    static std::shared_ptr<Texture> texture = MakeRadial([](float r) {
        // Solid between 0.7 and 0.95 of the radius, with a pixel of soft edge on both sides.
        const float edge = 2.f / kSize;
        return std::min(std::clamp((r - 0.7f) / edge + 0.5f, 0.f, 1.f),
                        std::clamp((0.95f - r) / edge + 0.5f, 0.f, 1.f));
    });
    return texture;
}

}  // namespace engine::BuiltinTextures
