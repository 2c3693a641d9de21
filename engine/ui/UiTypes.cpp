/*
 * Fills the component registry with the interface's enums, structs, records and components, tying
 * each data name to a C++ enumerator, a member, or a getter and setter pair. Fields are bound
 * straight to the member, while properties go through a setter, which gives the class a place to
 * react to the change. Enums are registered first, then assets and structs, then components, and
 * every base type precedes the types derived from it. The function keeps no state of its own; the
 * registry holds the result.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// The quoted names are the data's side of the contract and the C++ identifiers the code's side.
// Renaming a member leaves templates and scenes valid as long as its string stays, while changing
// a string breaks data that uses it. A new member cannot be set from data by name until it gets an
// entry here.
void RegisterUiTypes() {
    auto& r = ComponentRegistry::Get();

    // -- Enums ------------------------------------------------------------------------------
    r.RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    r.RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                            {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    r.RegisterEnum<ScreenMatchMode>("ScreenMatchMode",
                                    {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                     {"Expand", ScreenMatchMode::Expand},
                                     {"Shrink", ScreenMatchMode::Shrink}});
    r.RegisterEnum<ImageType>(
        "ImageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    // The method decides how Image::fillOrigin, a plain number, is read: 1 means right for
    // Horizontal, top for Vertical and right for Radial360. Values 2 and 3 have a meaning for
    // Radial360 only, so a change of method calls for a look at the origin too.
    r.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                              {"Vertical", FillMethod::Vertical},
                                              {"Radial360", FillMethod::Radial360}});
    // This enum's names are registered by a call of its own, so they are not listed in this
    // function and a new anchor name is not added here.
    RegisterTextAnchor();
    r.RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", HorizontalWrapMode::Wrap},
                                                              {"Overflow", HorizontalWrapMode::Overflow}});
    r.RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                          {"Overflow", VerticalWrapMode::Overflow}});
    r.RegisterEnum<Transition>("Transition",
                               {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    r.RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                        {"RightToLeft", SliderDirection::RightToLeft},
                                                        {"BottomToTop", SliderDirection::BottomToTop},
                                                        {"TopToBottom", SliderDirection::TopToBottom}});
    r.RegisterEnum<GridCorner>("GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                              {"UpperRight", GridCorner::UpperRight},
                                              {"LowerLeft", GridCorner::LowerLeft},
                                              {"LowerRight", GridCorner::LowerRight}});
    r.RegisterEnum<GridAxis>("GridAxis",
                             {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    // With FixedColumnCount, a constraintCount of 3 and rows filled first, seven cells make rows
    // of 3, 3 and 1; with FixedRowCount the same number fixes the rows instead. Flexible gives the
    // count no meaning.
    r.RegisterEnum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                      {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                      {"FixedRowCount", GridConstraint::FixedRowCount}});
    r.RegisterEnum<FitMode>(
        "FitMode", {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
    r.RegisterEnum<MovementType>("MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                                  {"Elastic", MovementType::Elastic},
                                                  {"Clamped", MovementType::Clamped}});
    r.RegisterEnum<ContentType>(
        "ContentType", {{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber}});

    // -- Assets and structs -----------------------------------------------------------------
    r.Register<Sprite>("Sprite")
        .Property("texture", &Sprite::texturePath, &Sprite::SetTexturePath,
                  "resource path of the PNG (\"UI/Icons\")")
        .Property("rect", &Sprite::rectValue, &Sprite::SetRectValue,
                  "x, y, width, height in texture pixels from the lower-left corner; 0 size = whole texture")
        .Field("pivot", &Sprite::pivot, "placement point, 0..1 from the lower-left corner")
        .Field("border", &Sprite::border, "nine-slice border in pixels: left, bottom, right, top");
    r.RegisterStruct<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor, "a pointer over it")
        .Field("pressedColor", &ColorBlock::pressedColor, "a pointer down on it")
        .Field("selectedColor", &ColorBlock::selectedColor, "it holds the selection")
        .Field("disabledColor", &ColorBlock::disabledColor, "not interactable")
        .Field("colorMultiplier", &ColorBlock::colorMultiplier, "multiplies the state colours")
        .Field("fadeDuration", &ColorBlock::fadeDuration, "real seconds between states");
    // The order left, right, top, bottom differs from Sprite's border, which is left, bottom,
    // right, top. Here each side has its own key, so a padding is given by name and not by
    // position.
    r.RegisterStruct<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left, "canvas units")
        .Field("right", &RectOffset::right, "canvas units")
        .Field("top", &RectOffset::top, "canvas units")
        .Field("bottom", &RectOffset::bottom, "canvas units");

    // -- Layout -----------------------------------------------------------------------------
    r.Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin,
                  "fractions of the parent's size")
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax,
                  "fractions of the parent's size")
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot, "0..1 of its own size")
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                  "canvas units from the anchors' reference point to the pivot")
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta,
                  "canvas units beyond the anchors' span");
    r.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder, "root canvases draw by increasing order")
        .Field("worldCamera", &Canvas::worldCamera, "camera of a ScreenSpaceCamera canvas");
    // The fields that count depend on uiScaleMode. With ConstantPixelSize, a scaleFactor of 2
    // makes 100 canvas units cover 200 screen pixels. With ScaleWithScreenSize the scale comes
    // from the screen instead: a reference 1920 units wide, matched on width (matchWidthOrHeight
    // 0), gives 960 / 1920 = 0.5 pixels per unit on a screen 960 pixels wide.
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor, "ConstantPixelSize: screen pixels per canvas unit")
        .Field("referenceResolution", &CanvasScaler::referenceResolution,
               "canvas units the layout is designed for")
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, "0 = match width, 1 = match height");
    r.Register<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding, "space kept free inside the edges")
        .Field("childAlignment", &LayoutGroup::childAlignment, "where the children's block sits")
        .Field("reverseArrangement", &LayoutGroup::reverseArrangement, "last sibling first");
    // The control flags size the children and the expand flags hand out what is left, each per
    // axis. In a row 300 units wide without padding, three children of 80 with a spacing of 10 use
    // 240 + 20 = 260, which leaves 40 units for childForceExpandWidth to share out.
    r.Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing, "canvas units between neighbours")
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
               "children take their preferred width")
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
               "children take their preferred height")
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth,
               "free width is shared out")
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight,
               "free height is shared out");
    r.Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    // Derives from LayoutGroup directly, so it has none of the control and expand flags, and its
    // spacing is a separate field with one value per direction. Cells 100 units wide with a
    // spacing x of 10 start 110 units apart.
    r.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize, "canvas units")
        .Field("spacing", &GridLayoutGroup::spacing, "canvas units between columns (x) and rows (y)")
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis, "Horizontal fills a row first")
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount, "columns or rows of a fixed constraint");
    r.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    // Zero counts as a set size: a preferredWidth of 0 asks for no width, while -1 leaves it
    // unset. Clear a preference with a negative number, not with 0.
    r.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout, "left alone by the parent's layout group")
        .Field("preferredWidth", &LayoutElement::preferredWidth, "canvas units; < 0 = not set")
        .Field("preferredHeight", &LayoutElement::preferredHeight, "canvas units; < 0 = not set");
    r.Register<RectMask2D>("RectMask2D");
    // decelerationRate is the share that remains, not the share that is lost: with inertia on, 0.1
    // slows a glide of 500 units per second to 50 after one second, so values near 1 glide longer.
    // elasticity is a time, so a larger number springs back more slowly.
    r.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content, "the element that moves (#id)")
        .Field("viewport", &ScrollRect::viewport, "the visible window (#id); empty = this element")
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity, "seconds to spring back inside the edges")
        .Field("inertia", &ScrollRect::inertia, "keep gliding after release")
        .Field("decelerationRate", &ScrollRect::decelerationRate, "speed left after one second, 0..1")
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity, "canvas units per wheel step");
    // alpha works on top of a graphic's own: a graphic at 0.8 under a group at 0.5 is drawn at
    // 0.4. Fading and blocking are separate settings, so changing alpha leaves blocksRaycasts as
    // it was.
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, "0..1, multiplies every graphic below")
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, "false lets pointer events through")
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    // -- Graphics ---------------------------------------------------------------------------
    r.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget, "pointer events can hit it");
    // For a Sliced sprite, pixelsPerUnitMultiplier divides the border: 20 border pixels at a value
    // of 2 take 10 canvas units, so a larger number gives thinner borders. The fill fields belong
    // to Filled: Horizontal with fillOrigin 0 and fillAmount 0.25 shows the left quarter.
    r.Register<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite,
               "resource path of a Sprite record (\"UI/Sprites/coin\"); none = plain colour")
        .Field("imageType", &Image::type, "Simple, Sliced or Filled (the C++ member is `type`)")
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter, "Sliced: draw the centre")
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin,
               "Horizontal: 0 left 1 right; Vertical: 0 bottom 1 top; "
               "Radial360: 0 bottom 1 right 2 top 3 left")
        .Field("fillAmount", &Image::fillAmount, "shown fraction 0..1")
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
               "Sliced: border pixels per canvas unit");
    // resizeTextMinSize and resizeTextMaxSize bound the size that best fit may pick, so they
    // matter once resizeTextForBestFit is on. lineSpacing is a factor: 1.5 puts lines one and a
    // half line heights apart.
    r.Register<Text, Graphic>("Text")
        .Field("text", &Text::text, "UTF-8; <color=#RRGGBB>..</color> when rich")
        .Field("fontSize", &Text::fontSize, "canvas units")
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing, "multiplier of the line height")
        .Field("supportRichText", &Text::supportRichText)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize, "canvas units")
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize, "canvas units")
        .Field("fontPath", &Text::fontPath, "TTF file; empty = DejaVu Sans");

    // A camera takes precedence over texture. uvRect picks the part shown as fractions of the
    // picture: 0, 0, 1, 1 is all of it and 0.5, 0, 0.5, 1 the right half.
    r.Register<RawImage, Graphic>("RawImage")
        .Field("camera", &RawImage::camera, "camera with a target size whose picture is shown (#id)")
        .Field("texture", &RawImage::texture, "texture shown when there is no camera")
        .Property("uvRect", &RawImage::uvRectValue, &RawImage::SetUvRectValue,
                  "x, y, width, height in UV units");
    // The padding widens the hole at both ends of each axis, so a 100 by 50 element with a padding
    // of 10 gets a hole of 120 by 70.
    r.Register<HoleImage, Graphic>("HoleImage")
        .Field("hole", &HoleImage::hole, "element the clear hole is cut around (#id)")
        .Field("holePadding", &HoleImage::holePadding, "canvas units beyond the element on every side");
    // Because y points up, a shadow that falls to the lower right needs a negative y, such as 3,
    // -3.
    r.Register<Shadow>("Shadow")
        .Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance, "canvas units, +y up")
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
    r.Register<Outline, Shadow>("Outline");

    // -- Controls ---------------------------------------------------------------------------
    r.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic,
               "graphic the colour states tint; empty = own graphic");
    r.Register<Button, Selectable>("Button");
    r.Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, "every toggle may be off");
    // isOn is a property bound to the WithoutNotify setter, not a plain field; Slider's value and
    // InputField's text are bound the same way.
    r.Register<Toggle, Selectable>("Toggle")
        .Field("graphic", &Toggle::graphic, "shown while on")
        .Field("group", &Toggle::group, "ToggleGroup it is exclusive in (#id)")
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    // The limits and wholeNumbers are listed ahead of value, whose meaning depends on them. All
    // four go through setters, so none of them is written behind the slider's back.
    r.Register<Slider, Selectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    // characterLimit counts code points, not bytes: with a limit of 3, three letters that each
    // take two bytes in UTF-8 still fit. A blink phase is half of the cycle, so a caretBlinkRate
    // of 0.5 shows the caret for half a second and hides it for the next.
    r.Register<InputField, Selectable>("InputField")
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder, "shown while the text is empty")
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit, "code points; 0 = no limit")
        .Field("showOnScreenKeypad", &InputField::showOnScreenKeypad)
        .Field("caretBlinkRate", &InputField::caretBlinkRate, "real seconds per blink phase")
        .Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
}

}  // namespace engine::ui
