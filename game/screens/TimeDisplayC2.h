#pragma once
// The play time on the HUD: the gameplay manager's play time when it starts, then every value
// its OnUpdatePlayTime raises, as minutes and seconds ("01:15").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

class TimeDisplayC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Text> timeText;

    void Start() override;
    void Show(float seconds);

    /// Whole seconds as "MM:SS", each part padded to at least two digits: 75.9 -> "01:15",
    /// 6000 -> "100:00". Negative or non-finite times show as "00:00".
    static std::string Format(float seconds);
};
