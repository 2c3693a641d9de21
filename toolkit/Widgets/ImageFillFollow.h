#pragma once
// A marker that sits on the fill edge of a horizontally filled image: every frame its anchored
// position is (w * fill - w / 2, 0), w being the image's width.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ImageFillFollow : public engine::Component {
public:
    engine::WeakRef<engine::ui::Image> followImage;
    /// The marker's rectangle (its own when left empty).
    engine::WeakRef<engine::ui::RectTransform> rect;
    /// The image's rectangle (the followed image's when left empty).
    engine::WeakRef<engine::ui::RectTransform> imageRect;

    void Awake() override;
    void Update();
};
