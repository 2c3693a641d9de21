#pragma once
// The play HUD's slow-motion switch: a press flips the gameplay manager's slow motion; the
// picture follows UpdateSlomotion (activeSprite while slow, disableSprite otherwise).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class SlomoButtonC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Image> graphicImage;
    std::shared_ptr<engine::ui::Sprite> activeSprite;
    std::shared_ptr<engine::ui::Sprite> disableSprite;

    void Start() override;
    void Active(bool value);
};
