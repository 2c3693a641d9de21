#pragma once
// A development aid for capturing footage: while U is held, 1 hides the interface (the canvas
// group's alpha 0) and 2 shows it again.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/CanvasGroup.h"

class ToggleAlphaGroup : public engine::Component {
public:
    engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;

    void Awake() override;
    void Update();
};
