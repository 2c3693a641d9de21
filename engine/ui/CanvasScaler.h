#pragma once
// How a root canvas scales with the screen (on the canvas' object).
//   ConstantPixelSize    `scaleFactor` screen pixels per canvas unit.
//   ScaleWithScreenSize  the canvas measures `referenceResolution`, blended between matching the
//                        screen's width (0) and its height (1) by `matchWidthOrHeight`, on a
//                        logarithmic scale: factor = 2^lerp(log2(w / refW), log2(h / refH), match).
// The game's reference is portrait 720 x 1280.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// ConstantPixelSize: screen pixels per canvas unit.
    float scaleFactor = 1.f;
    /// ScaleWithScreenSize: the canvas size the layout is designed for, in canvas units.
    Vec2 referenceResolution{720.f, 1280.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 = match width, 1 = match height.
    float matchWidthOrHeight = 0.f;

    /// Screen pixels per canvas unit for a screen of `screenSize` pixels (at least a tiny positive number).
    float ComputeScaleFactor(Vec2 screenSize) const;
};

}  // namespace engine::ui
