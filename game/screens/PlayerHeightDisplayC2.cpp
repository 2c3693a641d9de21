#include "game/screens/PlayerHeightDisplayC2.h"

#include <cmath>
#include "engine/core/Format.h"
#include "game/character/PlayerW.h"

std::string PlayerHeightDisplayC2::Format(float height) {
    if (!std::isfinite(height)) height = 0.f;
    return engine::Format("{}m", static_cast<long long>(height));
}

void PlayerHeightDisplayC2::Start() {
    listeners() += PlayerW::OnUpdateHeight.Subscribe([this](float height) { Show(height); });
}

void PlayerHeightDisplayC2::Show(float height) {
    if (engine::ui::Text* text = heightText.Get()) text->text = Format(height);
}
