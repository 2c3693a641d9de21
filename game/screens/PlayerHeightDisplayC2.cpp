#include "game/screens/PlayerHeightDisplayC2.h"

#include <cmath>
#include "engine/core/Format.h"

std::string PlayerHeightDisplayC2::Format(float height) {
    if (!std::isfinite(height)) height = 0.f;
    return engine::Format("{}m", static_cast<long long>(height));
}

void PlayerHeightDisplayC2::Start() {
    // Listens to PlayerW::OnUpdateHeight once the character is part of the game.
}

void PlayerHeightDisplayC2::Show(float height) {
    if (engine::ui::Text* text = heightText.Get()) text->text = Format(height);
}
