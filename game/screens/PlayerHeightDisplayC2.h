#pragma once
// The character's height on the HUD: every value of the player's OnUpdateHeight, cut to whole
// metres ("12m").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

class PlayerHeightDisplayC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Text> heightText;

    void Start() override;
    void Show(float height);

    /// The height cut towards zero with the unit: 12.7 -> "12m", -0.5 -> "0m".
    static std::string Format(float height);

private:
    // What was last written, so a frame whose whole metres did not change writes nothing.
    const engine::ui::Text* shownOn_ = nullptr;
    long long shownMetres_ = 0;
    std::string shown_;
};
