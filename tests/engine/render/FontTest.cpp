/*
 * Checks UTF-8 decoding and the font's path from text to positioned quads: glyphs are rasterised
 * on demand into an atlas, and layout scales their metrics to the requested size, then applies
 * kerning, wrapping and alignment. Expected widths come from measuring shorter strings with the
 * same font, so the cases do not depend on exact glyph measurements. Layout coordinates have y
 * pointing up with the block's top edge at 0. The atlas can grow while glyphs are added, and its
 * generation number tells when that has happened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// One malformed sequence yields a single U+FFFD however many bytes it spans, as the surrogate and
// the overlong slash show. A valid byte that cuts a sequence short is kept: E2 82 followed by z
// gives U+FFFD and then z.
TEST(Utf8, DecodesValidAndReplacesMalformedSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"truncated then ascii", "\xE2\x82z", U"\uFFFDz"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;

    const std::string valid = "Héllo €😀";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(valid)), valid);
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure in SetUp keeps the test body from running, so the cases can use the font
        // without checking it for null.
        ASSERT_TRUE(font) << "DejaVuSans.ttf is needed (fonts-dejavu-core)";
    }
    // Returns the width of the first line only, so the text should hold no line break. The raster
    // size is pinned to 64 so that widths taken at different sizes scale from the same glyph
    // metrics.
    float Width(const std::string& s, float size = 32.f) {
        TextLayoutOptions o;
        o.size = size;
        o.rasterSize = 64;
        return font->Layout(s, o).lineWidths[0];
    }
    std::shared_ptr<Font> font;
};

TEST_F(FontTest, MissingFileIsAnError) {
    EXPECT_FALSE(Font::Load("/no/such/font.ttf"));
}

TEST_F(FontTest, MetricsScaleWithSize) {
    EXPECT_NEAR(font->LineHeight(64.f), 2.f * font->LineHeight(32.f), 1e-3f);
    EXPECT_GT(font->Ascent(32.f), 0.f);
    EXPECT_GT(font->Descent(32.f), 0.f);
    EXPECT_GE(font->LineHeight(32.f), font->Ascent(32.f) + font->Descent(32.f) - 1e-3f);
    // At one raster size, widths are proportional to the em size.
    EXPECT_NEAR(Width("Hello", 64.f), 2.f * Width("Hello", 32.f), 1e-3f);
}

TEST_F(FontTest, KerningTightensKnownPairs) {
    EXPECT_LT(font->Kerning(U'A', U'V', 32.f), 0.f);
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f);
    // The advance is in pixels at raster size 64, so 32 / 64 = 0.5 brings it to the size that
    // Width uses.
    EXPECT_NEAR(Width("HH"), 2.f * font->GetGlyph(U'H', 64).advance * 0.5f, 1e-3f) << "no kerning for H H";
}

TEST_F(FontTest, GlyphsAreRasterisedIntoTheAtlas) {
    const Glyph& a = font->GetGlyph(U'A', 40);
    ASSERT_FALSE(a.atlasRect.empty());
    EXPECT_GT(a.advance, 0.f);
    // Some coverage inside the glyph's rectangle, and the atlas is white (shape in alpha).
    int covered = 0;
    for (int y = 0; y < a.atlasRect.height; ++y)
        for (int x = 0; x < a.atlasRect.width; ++x) {
            const Color c = font->atlas().GetPixel(a.atlasRect.x + x, a.atlasRect.y + y);
            EXPECT_EQ(c.r, 1.f);
            covered += c.a > 0.5f;
        }
    // More covered pixels than one full row of the rectangle means a real shape was drawn, not a
    // stray speck or a single line.
    EXPECT_GT(covered, a.atlasRect.width);

    const Glyph& space = font->GetGlyph(U' ', 40);
    EXPECT_TRUE(space.atlasRect.empty());
    EXPECT_GT(space.advance, 0.f);
    // Comparing addresses also shows that adding the space glyph in between did not move the entry
    // for A.
    EXPECT_EQ(&font->GetGlyph(U'A', 40), &a) << "cached";

    // A private-use code point DejaVu lacks still draws something (the replacement glyph).
    ASSERT_FALSE(font->HasGlyph(0xE000));
    EXPECT_FALSE(font->GetGlyph(0xE000, 40).atlasRect.empty());
}

TEST_F(FontTest, LineBreaksAndBlockSize) {
    TextLayoutOptions o;
    o.size = 32.f;
    const TextLayout one = font->Layout("ab", o);
    const TextLayout two = font->Layout("ab\ncd", o);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(two.lineCount, 2);
    // Each further line adds one line height, while a single line takes only ascent plus descent.
    EXPECT_NEAR(two.size.y - one.size.y, font->LineHeight(32.f), 1e-3f);
    EXPECT_NEAR(one.size.y, font->Ascent(32.f) + font->Descent(32.f), 1e-3f);
    for (const GlyphQuad& q : two.quads) {
        EXPECT_LE(q.max.y, 0.5f) << "the block lies below its top edge";
        EXPECT_EQ(q.line, (q.codepoint == U'a' || q.codepoint == U'b') ? 0 : 1);
    }
    EXPECT_EQ(font->Layout("", o).lineCount, 1);
    EXPECT_TRUE(font->Layout("", o).quads.empty());
}

TEST_F(FontTest, WrapsAtSpacesAndInsideLongWords) {
    TextLayoutOptions o;
    o.size = 32.f;
    o.rasterSize = 64;
    // The limit falls inside "world", so the whole word has to move to the second line instead of
    // being split.
    o.maxWidth = Width("hello wor");
    const TextLayout wrapped = font->Layout("hello world", o);
    ASSERT_EQ(wrapped.lineCount, 2);
    EXPECT_NEAR(wrapped.lineWidths[0], Width("hello"), 1e-3f) << "the trailing space takes no width";
    EXPECT_NEAR(wrapped.lineWidths[1], Width("world"), 1e-3f);
    // With a wrap limit the block is as wide as the limit, not as its widest line.
    EXPECT_NEAR(wrapped.size.x, o.maxWidth, 1e-3f);

    // The slack of 0.1 keeps rounding from pushing the third m out. Eight letters then split as 3
    // + 3 + 2.
    o.maxWidth = Width("mmm") + 0.1f;
    const TextLayout split = font->Layout("mmmmmmmm", o);
    ASSERT_EQ(split.lineCount, 3);
    EXPECT_NEAR(split.lineWidths[0], Width("mmm"), 1e-3f);
    EXPECT_NEAR(split.lineWidths[2], Width("mm"), 1e-3f);

    // A single glyph wider than the line still goes on a line of its own.
    o.maxWidth = 1.f;
    EXPECT_EQ(font->Layout("WW", o).lineCount, 2);
}

TEST_F(FontTest, AlignmentOffsetsEachLineWithinTheBlock) {
    TextLayoutOptions o;
    o.size = 32.f;
    o.rasterSize = 64;
    const char* text = "i\nwide line";
    // A quad starts at the glyph's left bearing, not at the pen position. The bearing is read at
    // raster size 64 and halved for size 32.
    const float firstBearing = font->GetGlyph(U'i', 64).bearing.x * 0.5f;
    struct Case {
        TextAlignment alignment;
        float expectedOffset;  // of line 0 within the block
    };
    // The longer second line sets the block width, which leaves the short "i" room to shift: none
    // for left, half the spare width for centre and all of it for right.
    const float blockWidth = font->Layout(text, o).size.x;
    const float iWidth = Width("i");
    const Case cases[] = {{TextAlignment::Left, 0.f},
                          {TextAlignment::Center, (blockWidth - iWidth) * 0.5f},
                          {TextAlignment::Right, blockWidth - iWidth}};
    for (const Case& c : cases) {
        o.alignment = c.alignment;
        const TextLayout layout = font->Layout(text, o);
        ASSERT_FALSE(layout.quads.empty());
        EXPECT_EQ(layout.quads[0].codepoint, U'i');
        EXPECT_NEAR(layout.quads[0].min.x, c.expectedOffset + firstBearing, 1e-3f)
            << static_cast<int>(c.alignment);
    }
}

TEST_F(FontTest, MeasureMatchesLayoutAndUtf8Counts) {
    const Vec2 m = font->MeasureString("Grüße €", 24.f);
    TextLayoutOptions o;
    o.size = 24.f;
    const TextLayout layout = font->Layout("Grüße €", o);
    EXPECT_EQ(m, layout.size);
    EXPECT_EQ(layout.quads.size(), 6u) << "7 code points, one of them a space";
}

TEST(FontAtlas, GrowsWithoutMovingEarlierGlyphs) {
    auto font = Font::Load(Font::kDefaultPath);
    ASSERT_TRUE(font);
    // Copied by value so that the old rectangle stays available for comparison after the atlas has
    // grown.
    const Glyph first = font->GetGlyph(U'A', 200);
    const std::uint32_t generation = font->atlasGeneration();
    const Color sample = font->atlas().GetPixel(first.atlasRect.x + first.atlasRect.width / 2,
                                                first.atlasRect.y + first.atlasRect.height / 2);
    // Large glyphs fill a 1024 atlas quickly.
    for (char32_t c = U'B'; c <= U'z' && font->atlasGeneration() == generation; ++c) font->GetGlyph(c, 200);
    // The loop above stops at the first change of generation, so the atlas has grown just once
    // here, doubling from 1024 to 2048.
    ASSERT_NE(font->atlasGeneration(), generation);
    EXPECT_EQ(font->atlas().width(), 2048);
    const Glyph& again = font->GetGlyph(U'A', 200);
    EXPECT_EQ(again.atlasRect.x, first.atlasRect.x);
    EXPECT_EQ(again.atlasRect.y, first.atlasRect.y);
    EXPECT_EQ(font->atlas().GetPixel(first.atlasRect.x + first.atlasRect.width / 2,
                                     first.atlasRect.y + first.atlasRect.height / 2),
              sample);
}

}  // namespace
}  // namespace engine
