/*
 * Keeps RGBA8 images in CPU memory and records what changed, so a backend can refresh its own
 * copy. Construction enters a texture under a new id in a mutex-guarded registry; destruction
 * takes it out and queues the id for TakeDestroyedIds. Encoded images pass through Open, which
 * checks them and keeps their bytes, and then DecodePixels, which turns those bytes into pixels
 * once. Code that reads or edits pixels gets them from Pixels(), which runs that decode if it is
 * still due. Pixel edits and resizes end in MarkDirty, which widens the dirty rectangle and bumps
 * version_.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/PngDataCheck.h"

namespace engine {

namespace {
struct Registry {
    std::mutex mutex;
    // Non-owning pointers: each entry is valid only because ~Texture erases it.
    std::unordered_map<TextureId, Texture*> live;
    std::vector<TextureId> destroyed;
    // Starts at 1 because 0 is kWhiteTexture, which must not name a registered texture.
    TextureId nextId = 1;
};
// Never destroyed: textures held by other statics (asset caches) die during static
// destruction, and they still unregister here.
Registry& GetRegistry() {
    static Registry* r = new Registry;
    return *r;
}
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
// The smallest rectangle around both. An empty one is skipped, or its 0,0 corner would stretch the
// result to the origin. {2,3,1,1} with {5,1,2,2} spans x 2..7 and y 1..4, giving {2,1,5,3}.
PixelRect Union(PixelRect a, PixelRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Texture::Texture(int width, int height, TextureFilter filter, TextureWrap wrap)
    : Texture(width, height, filter, wrap, nullptr, {}) {}

Texture::Texture(int width, int height, TextureFilter filter, TextureWrap wrap,
                 std::unique_ptr<std::string> encoded, std::string source)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      filter_(filter),
      wrap_(wrap),
      encoded_(std::move(encoded)),
      source_(std::move(source)) {
    // An opened image has no pixel storage yet; DecodePixels allocates it.
    if (!encoded_) pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    // Everything starts dirty, so the first upload covers the whole texture and a later decode has
    // nothing to mark.
    dirty_ = {0, 0, width_, height_};
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    id_ = r.nextId++;
    r.live[id_] = this;
}

Texture::~Texture() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.live.erase(id_);
    // Queued under the same lock as the erase, so no thread can see the id as both live and
    // destroyed.
    r.destroyed.push_back(id_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             TextureFilter filter, TextureWrap wrap) {
    // Sizes below 1 are refused here, before the constructor would raise them to 1. A 2x2 texture
    // needs 16 bytes.
    if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Texture: {} bytes given for a {}x{} RGBA texture (expected {})", rgba.size(), width,
                   height, static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, filter, wrap);
    texture->SetPixels(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::Open(std::string bytes, const std::string& what, std::string* error,
                                       TextureFilter filter, TextureWrap wrap) {
    const auto refuse = [&](const std::string& why) -> std::shared_ptr<Texture> {
        if (error)
            *error = why;
        else
            Log::Error("Texture: cannot decode image '{}': {}", what, why);
        return nullptr;
    };
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &w, &h, &channels))
        return refuse(Format("not a readable image ({})", stbi_failure_reason()));
    // A header may claim any size; refuse pictures no texture needs before decoding allocates.
    if (static_cast<std::int64_t>(w) * h > kMaxDecodedPixels)
        return refuse(Format("image of {}x{} pixels is larger than textures may be", w, h));
    if (std::optional<std::string> why = CheckPngChunks(bytes)) return refuse(*why);
    // Moved only after the last check has read the bytes.
    auto encoded = std::make_unique<std::string>(std::move(bytes));
    // Plain new, because make_shared cannot reach the private constructor.
    return std::shared_ptr<Texture>(new Texture(w, h, filter, wrap, std::move(encoded), what));
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, const std::string& what, std::string* error,
                                         TextureFilter filter, TextureWrap wrap) {
    // Both steps report to `error`, or log naming `what` without one.
    auto texture = Open(std::string(bytes), what, error, filter, wrap);
    // A failed decode gives nullptr here, whereas a texture from Open survives the same failure as
    // transparent black.
    if (texture && !texture->DecodePixels(error)) return nullptr;
    return texture;
}

bool Texture::pixelsPending() const {
    // Only the main thread decodes; a texture is opened or decoded before another thread sees it.
    return encoded_ != nullptr;
}

// Const because decoding only fills mutable members. Threads that arrive during the decode wait in
// call_once, and later calls return the stored outcome.
bool Texture::DecodePixels(std::string* error) const {
    // Set only in the call that does the work, so a damaged image is logged at most once.
    bool decodedNow = false;
    std::call_once(decodeOnce_, [&] {
        if (!encoded_) return;
        decodedNow = true;
        const std::string& bytes = *encoded_;
        std::uint8_t* data = nullptr;
        int w = 0, h = 0, channels = 0;
        if (std::optional<std::string> why = CheckPngImageData(bytes)) {
            decodeError_ = *why;
        } else {
            // The final 4 asks stb for RGBA whatever channels the file has.
            data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &w, &h, &channels, 4);
            if (!data)
                decodeError_ = Format("not a readable image ({})", stbi_failure_reason());
            else if (w != width_ || h != height_)
                decodeError_ =
                    Format("decodes to {}x{} pixels, not the {}x{} its header gave", w, h, width_, height_);
        }
        // Sized from the header's dimensions, which the check above has matched to the decoded
        // ones before any row is copied. With 4 rows, file row 0 lands in row 3.
        const size_t row = static_cast<size_t>(width_) * 4;
        // Zeroed before the outcome is looked at, so a failure leaves transparent black at full
        // size.
        pixels_.assign(row * height_, 0);
        if (decodeError_.empty()) {
            // Image files store rows top-down; ours are bottom-up.
            for (int y = 0; y < height_; ++y)
                std::memcpy(pixels_.data() + row * (height_ - 1 - y), data + row * y, row);
        } else {
            decodeFailed_ = true;
        }
        stbi_image_free(data);
        // Dropped on failure too: pixelsPending turns false and no retry happens.
        encoded_.reset();
    });
    if (!decodeFailed_) return true;
    if (error)
        *error = decodeError_;
    else if (decodedNow)
        Log::Error("Texture: cannot decode image '{}': {}", source_, decodeError_);
    return false;
}

// DecodePixels must write pixels_ directly, since calling this while encoded_ is still set would
// re-enter its call_once.
std::vector<std::uint8_t>& Texture::Pixels() const {
    if (encoded_) DecodePixels();
    return pixels_;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, TextureFilter filter, TextureWrap wrap) {
    // Read whole and decoded as any other bytes, so a file gets the same checks.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture: cannot read image '{}': {}", path, "no such file or not readable");
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    // Passing &why keeps Decode from logging, so the line below is the only report.
    auto texture = Decode(bytes, path, &why, filter, wrap);
    if (!texture) Log::Error("Texture: cannot read image '{}': {}", path, why);
    return texture;
}

// The lock covers only the lookup; the caller must make sure the texture outlives its use of the
// pointer.
Texture* Texture::Find(TextureId id) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(id);
    return it == r.live.end() ? nullptr : it->second;
}

std::vector<TextureId> Texture::TakeDestroyedIds() {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    // Each id is handed out once; the next call starts from an empty list.
    return std::exchange(r.destroyed, {});
}

// Sampling changes bump version_ but leave the dirty rectangle alone, as no pixel changed.
void Texture::SetFilter(TextureFilter filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    ++version_;
}

void Texture::SetWrap(TextureWrap wrap) {
    if (wrap_ == wrap) return;
    wrap_ = wrap;
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    MarkDirty({x, y, 1, 1});
}

bool Texture::SetPixels(std::span<const std::uint8_t> rgba) {
    return SetPixels(PixelRect{0, 0, width_, height_}, rgba);
}

bool Texture::SetPixels(PixelRect rect, std::span<const std::uint8_t> rgba) {
    // Counts as success without touching version_ or checking the size of rgba.
    if (rect.empty()) return true;
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > width_ || rect.y + rect.height > height_) {
        Log::Error("Texture {}: rectangle {},{} {}x{} lies outside the {}x{} texture", id_, rect.x, rect.y,
                   rect.width, rect.height, width_, height_);
        return false;
    }
    const size_t row = static_cast<size_t>(rect.width) * 4;
    if (rgba.size() != row * rect.height) {
        Log::Error("Texture {}: {} bytes given for a {}x{} rectangle", id_, rgba.size(), rect.width,
                   rect.height);
        return false;
    }
    // A pending image is decoded even if all of it gets replaced; otherwise the later decode would
    // overwrite these rows.
    std::vector<std::uint8_t>& pixels = Pixels();
    for (int y = 0; y < rect.height; ++y)
        std::memcpy(&pixels[(static_cast<size_t>(rect.y + y) * width_ + rect.x) * 4], rgba.data() + row * y,
                    row);
    MarkDirty(rect);
    return true;
}

void Texture::Fill(Color color) {
    const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::vector<std::uint8_t>& pixels = Pixels();
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
    MarkDirty({0, 0, width_, height_});
}

void Texture::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    // Must run before width_ and height_ change, because the decode compares the image with them.
    const std::vector<std::uint8_t>& pixels = Pixels();
    std::vector<std::uint8_t> next(static_cast<size_t>(width) * height * 4, 0);
    // Going from 4x4 to 6x2 copies 4x2 pixels; the two new columns stay transparent.
    const int copyW = std::min(width, width_), copyH = std::min(height, height_);
    for (int y = 0; y < copyH; ++y)
        std::memcpy(&next[static_cast<size_t>(y) * width * 4], &pixels[static_cast<size_t>(y) * width_ * 4],
                    static_cast<size_t>(copyW) * 4);
    pixels_ = std::move(next);
    // Changed only after the copy, which needs the old width_ as its source stride.
    width_ = width;
    height_ = height;
    ++sizeVersion_;
    // The old region may reach past the new edges, so it is dropped before everything is marked.
    dirty_ = {};
    MarkDirty({0, 0, width_, height_});
}

PixelRect Texture::TakeDirtyRect() {
    return std::exchange(dirty_, PixelRect{});
}

// One bounding box is kept, so edits at two opposite corners mark the whole texture.
void Texture::MarkDirty(PixelRect rect) {
    dirty_ = Union(dirty_, rect);
    ++version_;
}

}  // namespace engine
