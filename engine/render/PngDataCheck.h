#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Checks a PNG's chunks before the image decoder sees them: every chunk must fit in the file
/// (the decoder reserves a chunk's claimed length up front), and the compressed image data must
/// inflate to no more than the header's picture needs (the decoder grows its output without
/// bound, and reads a cut-short stream on as zero bits). Either way a few hundred bytes could
/// ask for gigabytes. Returns why the picture is refused, or nothing when it may be decoded
/// (also for bytes that are no PNG, or whose header is broken: the decoder refuses those).
std::optional<std::string> CheckPngImageData(std::string_view bytes);

/// The part of CheckPngImageData that needs no inflating, cheap enough for every load: every
/// chunk fits in the file, and a file with a readable header has image data and its closing
/// chunk (a file cut short at a chunk's end is refused here, not only when decoded).
std::optional<std::string> CheckPngChunks(std::string_view bytes);

/// Bytes of filtered scanlines a PNG of this header holds (Adam7 passes when `interlaced`):
/// what the compressed data must inflate to. 0 for a colour type or bit depth PNG has not.
std::uint64_t PngScanlineBytes(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
                               bool interlaced);

}  // namespace engine
