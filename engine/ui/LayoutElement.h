#pragma once
// Overrides what layout groups and size fitters read of an element: its preferred size, or
// whether it takes part in its parent's layout at all. A negative preferred size means "not
// set" (the element's own size, a text's or a nested group's preferred size is used).
#include "engine/core/Component.h"

namespace engine::ui {

class LayoutElement : public Component {
public:
    /// Left alone by the parent's layout group (an overlay badge on a cell).
    bool ignoreLayout = false;
    /// Canvas units; < 0 = not set.
    float preferredWidth = -1.f;
    /// Canvas units; < 0 = not set.
    float preferredHeight = -1.f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
