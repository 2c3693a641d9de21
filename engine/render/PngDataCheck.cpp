#include "engine/render/PngDataCheck.h"

#include <stb/stb_image.h>

#include <array>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Room beyond the exact size, for encoders that write a little past the last scanline (the
// decoder ignores it).
constexpr std::uint64_t kSlackBytes = 64 * 1024;

std::uint32_t ReadU32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int Channels(int colourType) {
    switch (colourType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey + alpha
        case 6:
            return 4;  // RGBA
        default:
            return 0;
    }
}

std::uint64_t PassBytes(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel) {
    if (width == 0 || height == 0) return 0;
    return height * (1 + (width * bitsPerPixel + 7) / 8);  // a filter byte starts each row
}
}  // namespace

std::uint64_t PngScanlineBytes(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
                               bool interlaced) {
    const int channels = Channels(colourType);
    if (channels == 0 || (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && bitDepth != 16))
        return 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(channels) * bitDepth;
    if (!interlaced) return PassBytes(width, height, bits);
    // Adam7: seven passes over an 8x8 grid, each a small picture of its own.
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    constexpr Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const Pass& p : passes) {
        const std::uint64_t w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
        total += PassBytes(w, h, bits);
    }
    return total;
}

namespace {
/// What a walk over a PNG's chunks found. `refusal` is set when the chunks themselves are broken.
struct PngChunks {
    bool isPng = false;
    bool reachedEnd = false;     // an IEND chunk closes the file
    bool headerless = false;     // Apple's "CgBI" files store raw deflate without the zlib header
    std::uint64_t expected = 0;  // bytes the scanlines take (0: header missing or unreadable)
    std::string compressed;      // the IDAT chunks joined (only when asked for)
    std::optional<std::string> refusal;
};

PngChunks WalkChunks(std::string_view bytes, bool gatherData) {
    PngChunks out;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kSignature.size() || std::memcmp(data, kSignature.data(), kSignature.size()) != 0)
        return out;
    out.isPng = true;
    bool sawData = false;
    size_t at = kSignature.size();
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = ReadU32(data + at);
        const std::string_view type(bytes.data() + at + 4, 4);
        const size_t body = at + 8;
        // The decoder reserves room for a chunk's claimed length before it reads a byte of it.
        if (length > bytes.size() - body) {
            out.refusal =
                Format("a chunk claims {} bytes but the file ends {} bytes on", length, bytes.size() - body);
            return out;
        }
        if (type == "CgBI") out.headerless = true;
        if (type == "IHDR") {
            // A header the decoder cannot read: it refuses the file itself.
            if (length < 13) return out;
            out.expected = PngScanlineBytes(ReadU32(data + body), ReadU32(data + body + 4), data[body + 8],
                                            data[body + 9], data[body + 12] == 1);
            if (out.expected == 0) return out;
        }
        if (type == "IDAT") {
            sawData = true;
            if (gatherData) out.compressed.append(bytes.data() + body, length);
        }
        if (type == "IEND") {
            out.reachedEnd = true;
            break;
        }
        at = body + length + 4;  // and the chunk's CRC
    }
    // The decoder refuses these too, but only once it decodes; a file cut short at a chunk
    // boundary is caught here, when it loads.
    if (out.expected != 0 && !out.reachedEnd)
        out.refusal = "the file ends before its last chunk (IEND): it was cut short";
    else if (out.expected != 0 && !sawData)
        out.refusal = "the file holds no image data (IDAT)";
    return out;
}
}  // namespace

std::optional<std::string> CheckPngChunks(std::string_view bytes) {
    return WalkChunks(bytes, false).refusal;
}

std::optional<std::string> CheckPngImageData(std::string_view bytes) {
    PngChunks chunks = WalkChunks(bytes, true);
    if (chunks.refusal) return chunks.refusal;
    const std::uint64_t expected = chunks.expected;
    const std::string& compressed = chunks.compressed;
    const bool headerless = chunks.headerless;
    if (expected == 0 || compressed.empty()) return std::nullopt;

    // The decoder's own inflater, into a buffer it may not grow: it fails once the data wants
    // more than the picture can hold.
    const std::uint64_t limit = expected + kSlackBytes;
    if (limit > static_cast<std::uint64_t>(INT32_MAX) || compressed.size() > static_cast<size_t>(INT32_MAX))
        return Format("image data of {} bytes is more than a picture may hold", limit);
    auto out = std::make_unique_for_overwrite<char[]>(limit);
    const int size = static_cast<int>(compressed.size());
    const int produced =
        headerless
            ? stbi_zlib_decode_noheader_buffer(out.get(), static_cast<int>(limit), compressed.data(), size)
            : stbi_zlib_decode_buffer(out.get(), static_cast<int>(limit), compressed.data(), size);
    if (produced < 0)
        return Format("image data does not inflate to the {} bytes its header promises ({})", expected,
                      stbi_failure_reason());
    return std::nullopt;
}

}  // namespace engine
