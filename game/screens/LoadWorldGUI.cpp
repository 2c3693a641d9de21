/*
 * Each progress event writes the percent at once but only sets a target for the bar, which Update
 * then approaches frame by frame.
 */
#include "game/screens/LoadWorldGUI.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Format.h"

#include "engine/core/Time.h"
#include "game/screens/ScreenOrder.h"
#include "game/stage/StageManagerW.h"

void LoadWorldGUI::SetUp() {
    BaseGUI::SetUp();
    ScreenOrder::Apply(*this);
    listeners() +=
        StageManagerW::OnUpdateLoadingProgress.Subscribe([this](float p) { UpdateLoadPercent(p); });
}

void LoadWorldGUI::Open() {
    BaseGUI::Open();
    UpdateLoadPercent(0.f);
    // UpdateLoadPercent changes only the target; without this line a reopened screen would ease
    // back from the last load's fill.
    if (engine::ui::Image* fill = progressImage.Get()) fill->SetFillAmount(0.f);
}

void LoadWorldGUI::UpdateLoadPercent(float percent) {
    if (!std::isfinite(percent)) percent = 0.f;
    if (engine::ui::Text* text = loadingPercent.Get())
        text->text = engine::Format("LOADING: {}%", static_cast<long long>(std::nearbyint(percent * 100.f)));
    targetFillAmout = percent;
}

void LoadWorldGUI::Update() {
    engine::ui::Image* fill = progressImage.Get();
    if (!fill) return;
    // At speed 5 a frame of 0.02 s gives t = 0.1, so a bar at 0.5 with target 1 moves to 0.55. The
    // clamp keeps a long frame from overshooting.
    const float t = std::clamp(updateSpeed * engine::Time::unscaledDeltaTime(), 0.f, 1.f);
    fill->SetFillAmount(fill->fillAmount + (targetFillAmout - fill->fillAmount) * t);
}
