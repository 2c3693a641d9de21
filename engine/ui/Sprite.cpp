/*
 * Loads and shares the textures that sprites show, works out a sprite's pixel and UV rectangles,
 * and draws the built-in white shapes in memory. Textures named by path go through a cache of weak
 * references, so a texture lives only as long as something else owns it. The shapes are made on
 * first request and then held for good, one for each radius or diameter.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine::ui {

namespace {

/// Textures named by sprite records, shared by every sprite of the same atlas: through the
/// resource store when images are registered with it, else read from the content folder. A
/// texture that cannot be read is reported once per content folder, not once per sprite.
std::shared_ptr<Texture> LoadSharedTexture(const std::string& path) {
    // Both containers are allocated and never freed, so they outlast every static object destroyed
    // at exit.
    static auto& cache = *new std::map<std::string, std::weak_ptr<Texture>>();
    static auto& failed = *new std::set<std::string>();
    // An expired entry locks to null, so a texture whose last owner has gone is loaded again.
    if (auto live = cache[path].lock()) return live;
    const std::string failureKey = Resources::contentRoot() + "\n" + path;
    // A failure is remembered for the rest of the run: a file added later under the same root is
    // not picked up.
    if (failed.count(failureKey)) return nullptr;
    std::string error;
    auto normalised = ResourceStore::NormalisePath(path, &error);
    if (!normalised) {
        Log::Error("Sprite texture \"{}\": {}", path, error);
        failed.insert(failureKey);
        return nullptr;
    }
    std::shared_ptr<Texture> texture;
    if (Resources::store().Exists(*normalised)) {
        // The store has reported a file it could not decode; reading it again would repeat that.
        texture = std::dynamic_pointer_cast<Texture>(Resources::Load<Asset>(*normalised));
    } else {
        std::filesystem::path file = std::filesystem::path(Resources::contentRoot()) / (*normalised + ".png");
        std::error_code ec;
        // For a normalised path `UI/Icons` the file UI/Icons.png is tried first, then UI/Icons as
        // it stands. The error code overload keeps a failing file system query from throwing.
        if (!std::filesystem::exists(file, ec))
            file = std::filesystem::path(Resources::contentRoot()) / *normalised;
        texture = Texture::Load(file.string(), TextureFilter::Linear, TextureWrap::Clamp);
    }
    if (!texture) {
        failed.insert(failureKey);
        return nullptr;
    }
    cache[path] = texture;
    return texture;
}

/// Coverage of a rounded box at pixel centre (x, y): 1 inside, 0 outside, smooth over one pixel.
float RoundedBoxCoverage(float x, float y, float w, float h, float r) {
    // qx and qy tell how far the point lies beyond the straight part of each side, and d is the
    // distance to the edge, negative inside. For a 20 by 20 box with radius 8, the pixel at (0.5,
    // 0.5) has q 7.5 on both axes, d about 2.6 and coverage 0; the one at (0.5, 10.5) has d -0.5
    // and coverage 1.
    const float qx = std::max(std::abs(x - w * 0.5f) - (w * 0.5f - r), 0.f);
    const float qy = std::max(std::abs(y - h * 0.5f) - (h * 0.5f - r), 0.f);
    const float d = std::sqrt(qx * qx + qy * qy) - r;
    return std::clamp(0.5f - d, 0.f, 1.f);
}

std::shared_ptr<Texture> WhiteShape(int w, int h, float radius, std::string name) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = radius > 0.f ? RoundedBoxCoverage(x + 0.5f, y + 0.5f, static_cast<float>(w),
                                                              static_cast<float>(h), radius)
                                         : 1.f;
            std::uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            // Colour stays white even where alpha is 0, so linear filtering across the edge blends
            // alpha alone and gives no dark fringe.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
        }
    auto texture = Texture::FromPixels(w, h, px, TextureFilter::Linear, TextureWrap::Clamp);
    if (texture) texture->SetName(std::move(name));
    return texture;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, Vec4 border,
                                       std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(std::move(name));
    sprite->texture_ = std::move(texture);
    sprite->rect_ = {rect.x, rect.y, rect.width, rect.height};
    sprite->pivot = pivot;
    sprite->border = border;
    return sprite;
}

void Sprite::SetTexturePath(const std::string& path) {
    // The path is kept even when loading fails; an empty path drops the texture.
    texturePath_ = path;
    texture_ = path.empty() ? nullptr : LoadSharedTexture(path);
}

Rect Sprite::rect() const {
    // Both sizes must be positive for the stored rectangle to count. With no texture either, 4 by
    // 4 keeps the size from being zero.
    if (rect_.z > 0.f && rect_.w > 0.f) return {rect_.x, rect_.y, rect_.z, rect_.w};
    if (!texture_) return {0.f, 0.f, 4.f, 4.f};
    return {0.f, 0.f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

Vec4 Sprite::uv() const {
    if (!texture_) return {0.f, 0.f, 1.f, 1.f};
    const Rect r = rect();
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // In a texture 256 pixels wide, a rectangle at x 64 with width 32 gives u from 0.25 to 0.375.
    return {r.xMin() / w, r.yMin() / h, r.xMax() / w, r.yMax() / h};
}

const std::shared_ptr<Sprite>& Sprite::White() {
    // Never destroyed: textures unregister themselves, which must not happen after exit began.
    static const auto* white = new std::shared_ptr<Sprite>(
        Create(WhiteShape(4, 4, 0.f, "UIWhite"), {1, 1, 2, 2}, {0.5f, 0.5f}, Vec4(0.f), "White"));
    return *white;
}

std::shared_ptr<Sprite> Sprite::RoundedRect(int radius) {
    // Clamped before the lookup, so radius 3 and radius 8 share one sprite.
    radius = std::clamp(radius, 8, 64);
    static auto& made = *new std::map<int, std::shared_ptr<Sprite>>();  // kept to the end, like White()
    auto& slot = made[radius];
    if (!slot) {
        // Radius 24 gives a 52-pixel square with a border of 25, which leaves 2 pixels in the
        // middle to stretch. The extra border pixel keeps the smoothed corner out of the stretched
        // part.
        const int size = radius * 2 + 4;
        const float b = static_cast<float>(radius + 1);
        slot = Create(WhiteShape(size, size, static_cast<float>(radius), "UIRoundedRect"), {}, {0.5f, 0.5f},
                      Vec4(b, b, b, b), "RoundedRect");
    }
    return slot;
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter) {
    diameter = std::clamp(diameter, 8, 512);
    static auto& made = *new std::map<int, std::shared_ptr<Sprite>>();
    auto& slot = made[diameter];
    // With the radius at half the size no straight part is left, and the rounded box becomes a
    // disc.
    if (!slot)
        slot = Create(WhiteShape(diameter, diameter, diameter * 0.5f, "UICircle"), {}, {0.5f, 0.5f},
                      Vec4(0.f), "Circle");
    return slot;
}

}  // namespace engine::ui
