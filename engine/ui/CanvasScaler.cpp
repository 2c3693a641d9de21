/*
 * Turns a screen size into the number of screen pixels per canvas unit, never below kMinScale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    constexpr float kMinScale = 1e-4f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, kMinScale);
    // Leaves both ratios positive, so the logarithms below are finite.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenSize.x <= 0.f ||
        screenSize.y <= 0.f)
        return 1.f;
    const float wRatio = screenSize.x / referenceResolution.x;
    const float hRatio = screenSize.y / referenceResolution.y;
    float factor = 1.f;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            factor = std::min(wRatio, hRatio);
            break;
        case ScreenMatchMode::Shrink:
            factor = std::max(wRatio, hRatio);
            break;
        default: {
            const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
            // Averaging logarithms balances doubling against halving: ratios 2 and 0.5 at match
            // 0.5 give 2^0 = 1, where a plain average would give 1.25.
            const float logWeighted = std::lerp(std::log2(wRatio), std::log2(hRatio), match);
            factor = std::pow(2.f, logWeighted);
        }
    }
    return std::max(factor, kMinScale);
}

}  // namespace engine::ui
