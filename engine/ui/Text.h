#pragma once
// A UTF-8 label drawn with a font's glyph atlas (DejaVu Sans unless `fontPath` names another
// TTF). `fontSize` is in canvas units; glyphs are rasterised at the size they take on the
// screen, so text stays sharp under any canvas scale. "\n" breaks lines; with Wrap, lines also
// break at spaces to fit the rectangle's width. Colour markup (see RichText.h) colours parts
// of the text when `supportRichText` is on. With best fit, the largest size between the min
// and max that fits the rectangle is used.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

using engine::TextAnchor;
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    std::string text;
    /// Em size in canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Truncate drops the lines that reach below the rectangle.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Multiplier of the font's line height.
    float lineSpacing = 1.f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    /// Best fit range, canvas units.
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    /// A TTF file path; empty for DejaVu Sans.
    std::string fontPath;

    /// The font (loaded on first use; nullptr when it cannot be opened, then nothing draws).
    Font* font();
    TextureId mainTexture() const override { return font_ ? font_->atlasTexture() : kWhiteTexture; }
    /// Width of the text on one line per "\n", at fontSize, canvas units.
    float preferredWidth();
    /// Height of the text at fontSize and lineSpacing, canvas units; a wrapping text is wrapped
    /// to its rectangle's width (as drawn, or as laid out when it has not been drawn yet).
    float preferredHeight();
    /// The size the last build used (fontSize, or the best fit).
    int usedFontSize() const { return usedSize_; }
    /// Lines of the last build.
    int lineCount() const { return lineCount_; }
    /// Counts the builds that grew or rebuilt a font atlas (which makes other texts' UVs stale).
    static std::uint32_t atlasChangeCount() { return sAtlasChanges; }

    /// What the preferred size depends on besides the rectangle's width (layouts that sized
    /// something from this text keep it, to see when to size again).
    struct SizeInputs {
        std::string text, fontPath;
        int fontSize = 0;
        float lineSpacing = 1.f;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        bool rich = true, active = true;
    };
    SizeInputs sizeInputs() const;
    /// Whether the preferred size would still come from `inputs`.
    bool SizeInputsAre(const SizeInputs& inputs) const;

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float canvasScale) override;
    bool InputsChanged(float canvasScale) const override;
    void RememberInputs(float canvasScale) override;

private:
    struct Inputs {
        std::string text, fontPath;
        int fontSize = 0, minSize = 0, maxSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        float lineSpacing = 1.f, canvasScale = 1.f;
        bool rich = true, bestFit = false;
        std::uint32_t atlasGeneration = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current(float canvasScale) const;
    TextLayoutOptions Options(float size, float width, float canvasScale) const;

    /// The text's glyphs laid out from the left, kept while the text, size and wrapping stay.
    struct Shaped {
        bool valid = false;
        std::string source;
        bool rich = true;
        RichText parsed;
        float size = 0.f, spacing = 0.f, maxWidth = 0.f;
        int raster = 0;
        std::uint32_t generation = 0;
        bool brokeByWidth = false;
        TextLayout layout;
        std::vector<std::optional<Color>> quadColors;
    };
    const Shaped& Shape(Font& f, float size, float maxWidth, float canvasScale);
    Shaped shaped_;

    std::shared_ptr<Font> font_;
    std::string loadedFontPath_;
    bool fontLoaded_ = false;
    Inputs built_;
    int usedSize_ = 0;
    int lineCount_ = 0;
    inline static std::uint32_t sAtlasChanges = 0;
};

}  // namespace engine::ui
