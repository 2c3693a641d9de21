#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                std::uint8_t a = 255) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    return px;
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
    EXPECT_FALSE(texture.TakeDirtyRect().empty()) << "a new texture needs its first upload";
    EXPECT_TRUE(texture.TakeDirtyRect().empty());

    const std::uint32_t before = texture.version();
    ASSERT_TRUE(texture.SetPixels(PixelRect{1, 2, 2, 1}, Solid(2, 1, 10, 20, 30)));
    ASSERT_TRUE(texture.SetPixels(PixelRect{5, 6, 1, 1}, Solid(1, 1, 40, 50, 60)));
    EXPECT_GT(texture.version(), before);
    const PixelRect dirty = texture.TakeDirtyRect();
    EXPECT_EQ(dirty.x, 1);
    EXPECT_EQ(dirty.y, 2);
    EXPECT_EQ(dirty.width, 5);
    EXPECT_EQ(dirty.height, 5);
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
    EXPECT_EQ(texture.GetPixel(1, 1), Color::Green());
    EXPECT_EQ(texture.GetPixel(3, 2), Color::Clear());
    EXPECT_NE(texture.sizeVersion(), sizeVersion);
}

TEST(Texture, RegistryFindsLiveTexturesAndReportsDestroyedOnes) {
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
    EXPECT_EQ(Texture::Find(kWhiteTexture), nullptr);
}

TEST(Texture, LoadFlipsImageRowsAndReportsMissingFiles) {
    // A 1x2 image file whose first (top) row is red and second (bottom) row is blue.
    const std::string path = std::string(OBBY_BINARY_DIR) + "/texture_test_flip.png";
    const std::uint8_t file[] = {255, 0, 0, 255, 0, 0, 255, 255};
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
