/*
 * Shows play time as text, starting from the gameplay manager's current value, or from 0 without a
 * manager, and then following its updates.
 */
#include "game/screens/TimeDisplayC2.h"

#include "game/stage/GameplayManagerW.h"

#include <cmath>
#include "engine/core/Format.h"

std::string TimeDisplayC2::Format(float seconds) {
    // Must come before the cast, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(seconds) || seconds < 0.f) seconds = 0.f;
    const long long whole = static_cast<long long>(seconds);
    const auto twoDigits = [](long long part) {
        std::string digits = std::to_string(part);
        if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
        return digits;
    };
    // Minutes are not split into hours: 3725 seconds gives "62:05".
    return twoDigits(whole / 60) + ":" + twoDigits(whole % 60);
}

void TimeDisplayC2::Start() {
    const GameplayManagerW* gameplay = GameplayManagerW::Ins();
    Show(gameplay ? gameplay->PlayTime() : 0.f);
    listeners() += GameplayManagerW::OnUpdatePlayTime.Subscribe([this](float seconds) { Show(seconds); });
}

void TimeDisplayC2::Show(float seconds) {
    if (engine::ui::Text* text = timeText.Get()) text->text = Format(seconds);
}
