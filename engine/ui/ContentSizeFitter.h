#pragma once
// Sizes its own element to what its content wants: the preferred size of a layout group on the
// same object (or of a text on it), per axis. Used on a scroll view's content so that it grows
// with its cells. Runs in the lazy layout before the element's rectangle is worked out; the
// anchors stay, the size delta is written (only when it changes). A change of a text it was
// sized from (its words, font or size) sizes it again at the next layout pass.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextSizeWatch.h"

namespace engine::ui {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Writes the fitted size into `self` (called by the layout).
    void Fit(RectTransform& self);
    void OnEnable() override;

private:
    TextSizeWatch texts_;
};

}  // namespace engine::ui
