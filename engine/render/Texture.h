#pragma once
// An RGBA8 image the renderers can draw with. The pixels stay on the CPU side (tests read them
// back, atlases update parts of them); a backend uploads a texture the first time it draws it
// and again, only the changed rectangle, after each change. Rows are stored bottom-up: pixel
// (0, 0) is the bottom-left corner and UV (0, 0) maps to it, like screen points.
//
// Textures register themselves by id, so draw lists can carry a plain TextureId. Create and
// destroy them on any thread; the backends only touch them on the main thread. Image files in
// content (png, jpg, tga) load as Texture assets with Open: their size is known at once, their
// pixels are decoded the first time something reads or changes them (a renderer's first upload),
// so the null renderer never pays for pictures it does not draw.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace engine {

/// Names a texture in draw lists. 0 is the backends' built-in 1x1 white texture.
using TextureId = std::uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

enum class TextureFilter {
    Nearest,
    Linear,
    Mipmapped,  ///< linear, between pixels and between mip levels (the backend builds the levels)
};
enum class TextureWrap { Clamp, Repeat };

/// A rectangle of pixels (x, y from the bottom-left corner).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class Texture : public Asset {
public:
    /// A `width` x `height` texture of transparent black. Sizes below 1 become 1.
    Texture(int width, int height, TextureFilter filter = TextureFilter::Linear,
            TextureWrap wrap = TextureWrap::Clamp);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A texture holding `rgba` (width * height * 4 bytes, rows bottom-up). Nothing, with a
    /// logged error, when the size does not match.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               TextureFilter filter = TextureFilter::Linear,
                                               TextureWrap wrap = TextureWrap::Clamp);
    /// Largest picture decoded (8192 x 8192); a file claiming more is refused before decoding.
    static constexpr std::int64_t kMaxDecodedPixels = std::int64_t{8192} * 8192;
    /// Decodes a PNG/JPEG/TGA image held in memory. On failure: nothing, and the reason goes to
    /// `error` if given, else to the log (naming `what`).
    static std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& what,
                                           std::string* error = nullptr,
                                           TextureFilter filter = TextureFilter::Linear,
                                           TextureWrap wrap = TextureWrap::Repeat);
    /// Reads a PNG/JPEG/TGA image's header and keeps its bytes; the pixels are decoded when
    /// first read or changed. Refused at once (nothing, the reason in `error` or the log, like
    /// Decode) for bytes that are no image, pictures larger than kMaxDecodedPixels, and PNG
    /// files whose chunks do not fit in the file or that end early. Damage inside the compressed
    /// data shows only when the pixels are decoded: then one error line names `what`, and the
    /// texture stays transparent black.
    static std::shared_ptr<Texture> Open(std::string bytes, const std::string& what,
                                         std::string* error = nullptr,
                                         TextureFilter filter = TextureFilter::Linear,
                                         TextureWrap wrap = TextureWrap::Repeat);
    /// Reads a PNG/JPEG/TGA file. Nothing, with a logged error naming the file, on failure.
    static std::shared_ptr<Texture> Load(const std::string& path,
                                         TextureFilter filter = TextureFilter::Linear,
                                         TextureWrap wrap = TextureWrap::Repeat);
    /// The live texture with this id, or nullptr (also for kWhiteTexture).
    static Texture* Find(TextureId id);

    TextureId id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter filter);
    TextureWrap wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap);

    /// True while an opened image's pixels wait to be decoded.
    bool pixelsPending() const;
    /// Decodes an opened image's pixels now (nothing to do for any other texture). False, with
    /// the reason in `error` (else logged), when its data is damaged; the pixels are then
    /// transparent black.
    bool DecodePixels(std::string* error = nullptr) const;
    /// Decodes pending pixels (what the content check asks of every picture).
    bool FinishLoading(std::string* error) override { return DecodePixels(error); }

    /// All pixels, rows bottom-up, 4 bytes each.
    const std::vector<std::uint8_t>& pixels() const { return Pixels(); }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Replaces every pixel; `rgba` must hold width * height * 4 bytes (refused and logged if not).
    bool SetPixels(std::span<const std::uint8_t> rgba);
    /// Replaces a sub-rectangle (rows bottom-up within it); the rectangle must lie inside.
    bool SetPixels(PixelRect rect, std::span<const std::uint8_t> rgba);
    /// Fills every pixel with one colour.
    void Fill(Color color);
    /// Grows or shrinks the texture, keeping the overlapping bottom-left part of its pixels.
    void Resize(int width, int height);

    // -- Backend side ------------------------------------------------------------------
    /// Bumped by every change of pixels, size or sampling.
    std::uint32_t version() const { return version_; }
    /// Bumped when the size changes (the backend must reallocate, not update).
    std::uint32_t sizeVersion() const { return sizeVersion_; }
    /// The region changed since the last call (empty if none), and forgets it.
    PixelRect TakeDirtyRect();
    /// Ids of textures destroyed since the last call, so a backend can free their GPU copies.
    static std::vector<TextureId> TakeDestroyedIds();

private:
    Texture(int width, int height, TextureFilter filter, TextureWrap wrap,
            std::unique_ptr<std::string> encoded, std::string source);
    void MarkDirty(PixelRect rect);
    /// The pixels, decoded first if they are pending.
    std::vector<std::uint8_t>& Pixels() const;

    TextureId id_;
    int width_, height_;
    TextureFilter filter_;
    TextureWrap wrap_;
    // An opened image's file until its pixels are decoded (once, on whichever thread asks first).
    mutable std::unique_ptr<std::string> encoded_;
    std::string source_;  // what the file is called in error lines
    mutable std::once_flag decodeOnce_;
    mutable bool decodeFailed_ = false;
    mutable std::string decodeError_;
    mutable std::vector<std::uint8_t> pixels_;
    PixelRect dirty_;
    std::uint32_t version_ = 1;
    std::uint32_t sizeVersion_ = 1;
};

}  // namespace engine
