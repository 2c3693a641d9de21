/*
 * Picks once, on creation, which axis the canvas scaler matches; a later change of screen size is
 * not followed.
 */
#include "toolkit/Widgets/AutoMatchCanvas.h"

#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace OrvikExtension::GUI {

float AutoMatchCanvas::MatchFor(int screenWidth, int screenHeight) const {
    // Guards both divisions below; a height of zero or less falls back to matching width.
    if (screenHeight <= 0 || defaultHeight <= 0.f) return 0.f;
    const float screenRatio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // 1080 x 1920 gives exactly 0.5625, which is not greater, so width is matched; 1536 x 2048
    // gives 0.75 and matches height.
    return screenRatio > defaultWidth / defaultHeight ? 1.f : 0.f;
}

void AutoMatchCanvas::Awake() {
    if (auto* scaler = GetComponent<engine::ui::CanvasScaler>())
        scaler->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height());
}

}  // namespace OrvikExtension::GUI
