#pragma once
// Chooses the canvas scaler's axis from the screen's shape when created: screens wider than the
// 720 x 1280 design (width / height above 0.5625) match height (1), the others width (0), so
// the designed layout always fits.
#include "engine/core/Component.h"

namespace OrvikExtension::GUI {

class AutoMatchCanvas : public engine::Component {
public:
    /// The design's width, canvas units.
    float defaultWidth = 720.f;
    /// The design's height, canvas units.
    float defaultHeight = 1280.f;

    void Awake() override;
    /// The match factor for a screen of this size (0 width, 1 height).
    float MatchFor(int screenWidth, int screenHeight) const;
};

}  // namespace OrvikExtension::GUI
