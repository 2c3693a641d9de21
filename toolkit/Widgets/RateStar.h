#pragma once
// One star of the rating popup: its button raises OnSelect with the star's number.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace OrvikExtension::GUI {

class RateStar : public engine::Component {
public:
    engine::WeakRef<engine::ui::Image> starImage;
    engine::WeakRef<engine::ui::Button> getButton;
    /// 1 for the first star (numbered by the popup).
    int star = 0;
    engine::Event<int> OnSelect;

    void Awake() override;
};

}  // namespace OrvikExtension::GUI
