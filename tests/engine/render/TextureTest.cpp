/*
 * Checks how textures store, change and register pixels, and how they are read from PNG data,
 * using small PNG files assembled in memory. Scanlines() lays out rows of PixelAt() colours,
 * StoredZlib() wraps them uncompressed, and HandMadeRgbaPng() frames the result in chunks with
 * valid checksums. Since header and rows are passed separately, a test can make them disagree.
 * Decoded pixels are compared with PixelAt() again, with y flipped: files count rows from the top,
 * textures from the bottom.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngDataCheck.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                std::uint8_t a = 255) {
    // Widening w first makes the whole product a size_t, so it is not computed in int.
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    return px;
}

// PNG files made by hand, so a test controls exactly what their image data inflates to: the
// scanlines go into stored (uncompressed) deflate blocks.
void PutU32(std::string& out, std::uint32_t v) {
    // Most significant byte first, as PNG stores its integers: 0x01020304 becomes 01 02 03 04. The
    // shift is signed so that the loop can end by going below 0.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}
// The CRC-32 that ends a PNG chunk, worked out bit by bit without a table: it starts from all ones
// and is inverted at the end.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
// The length counts the body alone, while the checksum covers type and body. A chunk is therefore
// 12 bytes longer than its body.
void PutChunk(std::string& out, std::string_view type, const std::string& body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(type) + body;
    out += typed;
    PutU32(out, Crc32(typed));
}
// Builds a zlib stream of a two-byte header, stored blocks and an Adler-32 checksum. A decoder
// gets back exactly `raw`, whatever it holds.
std::string StoredZlib(const std::string& raw) {
    std::string z = "\x78\x01";
    size_t at = 0;
    // The body runs at least once, so empty input still gets the final block that a deflate stream
    // must have.
    do {
        // A stored block's length field has 16 bits. The 200 kB case below therefore takes four
        // blocks: three full ones and a remainder.
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);  // the last block says so
        // The length goes low byte first, followed by its complement, which decoders compare with
        // it. This is the opposite byte order to PNG's own integers.
        z.push_back(static_cast<char>(n & 0xff)), z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xff)), z.push_back(static_cast<char>((~n >> 8) & 0xff));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    // b must be updated after a, because it sums the new values of a. For a single byte 1, a
    // becomes 2 and then b becomes 2. The finished pair is written high byte first.
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    PutU32(z, (b << 16) | a);
    return z;
}
// `scanlines` is not checked against the size or the interlace flag. The refusal tests rely on
// that to put too much data behind a small header.
std::string HandMadeRgbaPng(std::uint32_t w, std::uint32_t h, bool interlaced, const std::string& scanlines) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutU32(header, w), PutU32(header, h);
    // Bit depth 8, colour type 6 (RGBA), the standard compression and filter methods, then the
    // interlace flag. Built from a list of characters because a plain string literal would end at
    // the first zero byte.
    header += std::string{'\x08', '\x06', '\x00', '\x00', interlaced ? '\x01' : '\x00'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(scanlines));
    PutChunk(png, "IEND", "");
    return png;
}
// The pixel (x, y) counted from the top-left, as the file stores it.
std::string PixelAt(std::uint32_t x, std::uint32_t y) {
    // Column shows in red and row in green, so a misplaced pixel is noticed. The products fit a
    // byte up to x = 6 and y = 3, which covers the pictures used here.
    return {static_cast<char>(x * 40), static_cast<char>(y * 80), '\x10', '\xff'};
}
// Returns the bytes the image data should inflate to: for every row, a filter byte and then its
// pixels. With interlacing the rows come pass by pass.
std::string Scanlines(std::uint32_t w, std::uint32_t h, bool interlaced) {
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    // The seven Adam7 passes as first column, first row and the steps between. A picture without
    // interlacing is a single pass that visits every pixel.
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    std::string raw;
    for (const Pass& p : passes) {
        // Without this the row loop would still write filter bytes for a pass with no columns. A
        // pass with no rows needs no check, as the loop below does not start. At 1x1 only the
        // first pass is left.
        if (p.x0 >= w) continue;  // an empty pass has no rows at all
        for (std::uint32_t y = p.y0; y < h; y += p.dy) {
            raw.push_back('\0');  // no filter
            for (std::uint32_t x = p.x0; x < w; x += p.dx) raw += PixelAt(x, y);
        }
    }
    return raw;
}

TEST(Texture, PixelsAreBottomUpAndSizeIsChecked) {
    std::vector<std::uint8_t> px = Solid(2, 2, 0, 0, 0);
    px[0] = 255;  // pixel (0, 0): the bottom-left one
    auto texture = Texture::FromPixels(2, 2, px);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(1, 1), Color(0, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(5, 0), Color::Clear()) << "outside reads as clear";

    EXPECT_FALSE(Texture::FromPixels(2, 2, Solid(2, 1, 0, 0, 0))) << "too few bytes";
    EXPECT_FALSE(Texture::FromPixels(0, 2, {})) << "empty size";
}

TEST(Texture, SubRectangleUpdatesTrackTheChangedRegion) {
    Texture texture(8, 8);
    // Taking the rectangle also clears it, so the second call finds nothing left to upload.
    EXPECT_FALSE(texture.TakeDirtyRect().empty()) << "a new texture needs its first upload";
    EXPECT_TRUE(texture.TakeDirtyRect().empty());

    const std::uint32_t before = texture.version();
    ASSERT_TRUE(texture.SetPixels(PixelRect{1, 2, 2, 1}, Solid(2, 1, 10, 20, 30)));
    ASSERT_TRUE(texture.SetPixels(PixelRect{5, 6, 1, 1}, Solid(1, 1, 40, 50, 60)));
    EXPECT_GT(texture.version(), before);
    // The smallest rectangle round both updates: x from 1 to 5 and y from 2 to 6, so 5 by 5,
    // though only three pixels changed.
    const PixelRect dirty = texture.TakeDirtyRect();
    EXPECT_EQ(dirty.x, 1);
    EXPECT_EQ(dirty.y, 2);
    EXPECT_EQ(dirty.width, 5);
    EXPECT_EQ(dirty.height, 5);
    // The green byte of pixel (2, 2), the second one written by the first update: row 2 of width
    // 8, four bytes per pixel, offset 1.
    EXPECT_EQ(texture.pixels()[(2 * 8 + 2) * 4 + 1], 20);

    // Rectangles that leave the texture or carry the wrong byte count change nothing.
    EXPECT_FALSE(texture.SetPixels(PixelRect{7, 7, 2, 1}, Solid(2, 1, 1, 1, 1)));
    EXPECT_FALSE(texture.SetPixels(PixelRect{0, 0, 2, 2}, Solid(2, 1, 1, 1, 1)));
    EXPECT_TRUE(texture.TakeDirtyRect().empty());
}

TEST(Texture, ResizeKeepsTheBottomLeftPixels) {
    Texture texture(2, 2);
    texture.SetPixel(1, 1, Color::Green());
    const std::uint32_t sizeVersion = texture.sizeVersion();
    texture.Resize(4, 3);
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 3);
    // With the width going from 2 to 4, this pixel moves from index 3 to index 5 in the array, so
    // a resize has to copy row by row.
    EXPECT_EQ(texture.GetPixel(1, 1), Color::Green());
    EXPECT_EQ(texture.GetPixel(3, 2), Color::Clear());
    EXPECT_NE(texture.sizeVersion(), sizeVersion);
}

TEST(Texture, RegistryFindsLiveTexturesAndReportsDestroyedOnes) {
    // The list of destroyed ids is shared by all textures, so those left by earlier tests are
    // drained first.
    Texture::TakeDestroyedIds();
    TextureId id;
    {
        Texture texture(1, 1);
        id = texture.id();
        EXPECT_NE(id, kWhiteTexture);
        EXPECT_EQ(Texture::Find(id), &texture);
    }
    EXPECT_EQ(Texture::Find(id), nullptr);
    const std::vector<TextureId> destroyed = Texture::TakeDestroyedIds();
    EXPECT_NE(std::find(destroyed.begin(), destroyed.end(), id), destroyed.end());
    // The white texture's id stands for no Texture object, so looking it up finds nothing.
    EXPECT_EQ(Texture::Find(kWhiteTexture), nullptr);
}

TEST(Texture, DecodeRefusesImageDataThatInflatesPastItsPicture) {
    // Found by fuzzing: a 4x4 picture whose second data chunk claims 1.1 GB in a 144-byte file;
    // the decoder reserved 2 GB for it.
    const std::uint8_t cutShort[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x33, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x15, 0xc8, 0x31, 0x01, 0x00,
        0x30, 0x08, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3,
        0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3,
        0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0xe3, 0x03, 0xc1, 0xc8, 0xa9, 0x88, 0x88, 0x88, 0x1c, 0xc6, 0x8a,
        0x42, 0x00, 0x00, 0x33, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x15, 0xc8, 0x31, 0x92, 0x09, 0x13,
        0x88, 0x37, 0x8a, 0x28, 0x02, 0xa9, 0x8d, 0x26, 0x9a, 0x40, 0xf0, 0x01, 0x28, 0xf8, 0x22, 0xd1,
        0x65, 0x78, 0x74, 0x11, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    struct Case {
        const char* name;
        std::string file;
        const char* refusal;  // nullptr: it decodes
    };
    // The 5x3 picture needs 3 * (1 + 20) = 63 bytes, and five spare ones are let through. The 4x4
    // one needs 4 * (1 + 16) = 68 and is refused with 200 kB more. Where between these the limit
    // lies is not pinned down here.
    const Case cases[] = {
        {"plain 5x3", HandMadeRgbaPng(5, 3, false, Scanlines(5, 3, false)), nullptr},
        {"interlaced 5x3 (seven passes, some empty)", HandMadeRgbaPng(5, 3, true, Scanlines(5, 3, true)),
         nullptr},
        {"interlaced 1x1 (one pass)", HandMadeRgbaPng(1, 1, true, Scanlines(1, 1, true)), nullptr},
        {"a few spare bytes after the last row",
         HandMadeRgbaPng(5, 3, false, Scanlines(5, 3, false) + "spare"), nullptr},
        {"a 4x4 header over 200 kB of rows",
         HandMadeRgbaPng(4, 4, false, Scanlines(4, 4, false) + std::string(200 * 1024, '\0')),
         "does not inflate"},
        {"a chunk longer than the file",
         std::string(reinterpret_cast<const char*>(cutShort), sizeof cutShort), "claims 1107296307 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto texture = Texture::Decode(c.file, c.name, &error);
        // Compares two truths, so it fails both when a good file is refused and when a bad one
        // decodes.
        EXPECT_EQ(texture == nullptr, c.refusal != nullptr) << c.name << ": " << error;
        if (!c.refusal && texture) {
            // Rows are stored bottom-up: file row y is texture row h - 1 - y.
            const int h = texture->height();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < texture->width(); ++x) {
                    const std::string want = PixelAt(x, y);
                    const Color got = texture->GetPixel(x, h - 1 - y);
                    // Rounding undoes the conversion from byte to float. The cast matters where
                    // char is signed: the red of column 4 is 160, which would otherwise read as
                    // -96.
                    EXPECT_EQ(std::lround(got.r * 255), static_cast<std::uint8_t>(want[0]))
                        << c.name << " x" << x << " y" << y;
                    EXPECT_EQ(std::lround(got.g * 255), static_cast<std::uint8_t>(want[1]))
                        << c.name << " x" << x << " y" << y;
                }
        }
        if (c.refusal) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(Texture, OpenReadsTheHeaderAndDecodesThePixelsOnFirstRead) {
    const std::string good = HandMadeRgbaPng(5, 3, false, Scanlines(5, 3, false));
    std::string garbled = good;  // the deflate stream's first block claims a type that does not exist
    // Skips the four letters of the type and the two-byte zlib header to reach the first block's
    // header. The value 7 sets the last-block bit and block type 3, which deflate reserves.
    garbled[garbled.find("IDAT") + 6] = '\x07';
    std::string tooLarge = good;  // the header claims 9000 x 9000 pixels
    const size_t ihdr = tooLarge.find("IHDR") + 4;
    // 0x2328 is 9000, written once for the width and once for the height. The explicit length of 8
    // is needed because the literal contains zero bytes.
    tooLarge.replace(ihdr, 8, std::string("\0\0\x23\x28\0\0\x23\x28", 8));
    struct Case {
        const char* name;
        std::string file;
        const char* refusedAtOpen;    // nullptr: opens (its size known, its pixels pending)
        const char* refusedAtDecode;  // nullptr: decodes to the file's pixels
    };
    // Dropping 12 bytes removes exactly the empty end chunk. Cutting 10 before "IEND" takes that
    // chunk's length field, the data chunk's checksum and its last two data bytes, so the data
    // chunk claims more than is there.
    const Case cases[] = {
        {"plain 5x3", good, nullptr, nullptr},
        {"interlaced 5x3", HandMadeRgbaPng(5, 3, true, Scanlines(5, 3, true)), nullptr, nullptr},
        {"no image at all", "not an image", "not a readable image", nullptr},
        {"cut short before its last chunk", good.substr(0, good.size() - 12), "cut short", nullptr},
        {"cut short inside its data", good.substr(0, good.find("IEND") - 10), "claims", nullptr},
        {"larger than textures may be", tooLarge, "larger than textures may be", nullptr},
        {"data that inflates past its picture",
         HandMadeRgbaPng(5, 3, false, Scanlines(5, 3, false) + std::string(200 * 1024, '\0')), nullptr,
         "does not inflate"},
        {"garbled data", garbled, nullptr, "does not inflate"},
    };
    // Collects error lines only. It is emptied for each case, so the counts below belong to one
    // texture.
    std::vector<std::string> logged;
    Connection hook = Log::OnLine().Subscribe([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) logged.emplace_back(line);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        std::string error;
        auto texture = Texture::Open(c.file, "content/Textures/Case.png", &error);
        if (c.refusedAtOpen) {
            EXPECT_FALSE(texture);
            EXPECT_NE(error.find(c.refusedAtOpen), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(texture) << error;
        EXPECT_EQ(texture->width(), 5);
        EXPECT_EQ(texture->height(), 3);
        EXPECT_TRUE(texture->pixelsPending()) << "opening decodes nothing";
        EXPECT_FALSE(texture->TakeDirtyRect().empty()) << "the first upload is the whole picture";

        // The first read decodes; a failure is one error line naming the file.
        const std::vector<std::uint8_t>& pixels = texture->pixels();
        EXPECT_FALSE(texture->pixelsPending());
        ASSERT_EQ(pixels.size(), 5u * 3 * 4);
        if (c.refusedAtDecode) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find("content/Textures/Case.png"), std::string::npos) << logged[0];
            EXPECT_NE(logged[0].find(c.refusedAtDecode), std::string::npos) << logged[0];
            EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }))
                << "a picture that cannot be decoded stays transparent black";
            // Asking again after a failure still returns false and gives the reason, but adds no
            // second line to the log.
            EXPECT_FALSE(texture->DecodePixels(&error));
            EXPECT_NE(error.find(c.refusedAtDecode), std::string::npos) << error;
            EXPECT_EQ(logged.size(), 1u) << "reported once";
            continue;
        }
        EXPECT_TRUE(logged.empty());
        // On a texture already decoded this simply succeeds.
        EXPECT_TRUE(texture->DecodePixels());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const std::string want = PixelAt(x, y);
                const Color got = texture->GetPixel(x, 2 - y);
                EXPECT_EQ(std::lround(got.r * 255), static_cast<std::uint8_t>(want[0])) << x << "," << y;
                EXPECT_EQ(std::lround(got.g * 255), static_cast<std::uint8_t>(want[1])) << x << "," << y;
            }
    }

    // Changing an opened texture's pixels decodes them first: the rest of the picture stays.
    auto edited = Texture::Open(good, "edited");
    ASSERT_TRUE(edited);
    edited->SetPixel(0, 0, Color::Red());
    EXPECT_EQ(edited->GetPixel(0, 0), Color::Red());
    // Row 0 of the texture is file row 2, so the edited pixel's neighbour must still hold
    // PixelAt(1, 2), with red 40. Had the edit skipped decoding, it would be blank.
    EXPECT_EQ(std::lround(edited->GetPixel(1, 0).r * 255), static_cast<std::uint8_t>(PixelAt(1, 2)[0]));
}

TEST(Texture, PngScanlineBytesCountsFilterBytesBitsAndPasses) {
    struct Case {
        std::uint32_t w, h;
        int depth, colourType;
        bool interlaced;
        std::uint64_t bytes;
    };
    // A row costs one filter byte plus its pixels rounded up to whole bytes. The interlaced 8x8
    // case has 15 rows over its seven passes and 64 one-byte pixels, 79 in all. A depth or colour
    // type that PNG does not have gives 0.
    const Case cases[] = {
        {5, 3, 8, 6, false, 3 * (1 + 20)},
        {5, 3, 1, 0, false, 3 * (1 + 1)},    // 5 bits round up to a byte
        {3, 2, 16, 2, false, 2 * (1 + 18)},  // 16-bit RGB
        {1, 1, 8, 6, true, 1 + 4},           // only the first pass has a pixel
        {8, 8, 8, 0, true,
         2 + 2 + 3 + 2 * 3 + 2 * 5 + 4 * 5 + 4 * 9},  // passes 1x1, 1x1, 2x1, 2x2, 4x2, 4x4, 8x4
        {4, 4, 7, 6, false, 0},                       // no such depth
        {4, 4, 8, 5, false, 0},                       // no such colour type
    };
    for (const Case& c : cases)
        EXPECT_EQ(PngScanlineBytes(c.w, c.h, c.depth, c.colourType, c.interlaced), c.bytes)
            << c.w << "x" << c.h << " depth " << c.depth << " type " << c.colourType;
}

TEST(Texture, LoadFlipsImageRowsAndReportsMissingFiles) {
    // A 1x2 image file whose first (top) row is red and second (bottom) row is blue.
    const std::string path = std::string(OBBY_BINARY_DIR) + "/texture_test_flip.png";
    const std::uint8_t file[] = {255, 0, 0, 255, 0, 0, 255, 255};
    // The last argument is the length of a row: one pixel of four channels. The writer returns 0
    // on failure, and then there would be no file to load.
    ASSERT_NE(stbi_write_png(path.c_str(), 1, 2, 4, file, 4), 0);
    auto texture = Texture::Load(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1)) << "top row of the file is the top of the texture";
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));
    std::remove(path.c_str());

    EXPECT_FALSE(Texture::Load(std::string(OBBY_BINARY_DIR) + "/no_such_image.png"));
}

}  // namespace
}  // namespace engine
