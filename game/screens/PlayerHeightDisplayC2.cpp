/*
 * Turns each height event into label text and skips the write when the label already shows it.
 */
#include "game/screens/PlayerHeightDisplayC2.h"

#include <cmath>
#include "engine/core/Format.h"
#include "game/character/PlayerW.h"

namespace {
long long WholeMetres(float height) {
    // NaN and infinity become 0, since converting them to an integer is undefined.
    return std::isfinite(height) ? static_cast<long long>(height) : 0;
}
}  // namespace

std::string PlayerHeightDisplayC2::Format(float height) {
    return engine::Format("{}m", WholeMetres(height));
}

void PlayerHeightDisplayC2::Start() {
    listeners() += PlayerW::OnUpdateHeight.Subscribe([this](float height) { Show(height); });
}

void PlayerHeightDisplayC2::Show(float height) {
    engine::ui::Text* text = heightText.Get();
    if (!text) return;
    const long long metres = WholeMetres(height);
    // After 12.3 a height of 12.9 returns here. Comparing the text as well means a label changed
    // from elsewhere is written again.
    if (text == shownOn_ && metres == shownMetres_ && text->text == shown_) return;
    text->text = Format(height);
    shownOn_ = text;
    shownMetres_ = metres;
    shown_ = text->text;
}
