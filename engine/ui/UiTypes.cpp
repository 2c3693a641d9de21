#include "engine/ui/UiTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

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
    r.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                              {"Vertical", FillMethod::Vertical},
                                              {"Radial360", FillMethod::Radial360}});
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
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor, "ConstantPixelSize: screen pixels per canvas unit")
        .Field("referenceResolution", &CanvasScaler::referenceResolution,
               "canvas units the layout is designed for")
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, "0 = match width, 1 = match height");
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, "0..1, multiplies every graphic below")
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, "false lets pointer events through")
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    // -- Graphics ---------------------------------------------------------------------------
    r.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget, "pointer events can hit it");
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

    // -- Controls ---------------------------------------------------------------------------
    r.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic,
               "graphic the colour states tint; empty = own graphic");
    r.Register<Button, Selectable>("Button");
    r.Register<Toggle, Selectable>("Toggle")
        .Field("graphic", &Toggle::graphic, "shown while on")
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    r.Register<Slider, Selectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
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
