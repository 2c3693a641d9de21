#include "game/screens/ClearStageGUI.h"

#include <cmath>
#include "engine/core/Format.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/screens/ScreenOrder.h"
#include "services/remoteconfig/AppRemoteDatas.h"
#include "toolkit/Widgets/RateGUI.h"

int ClearStageGUI::OpenCount() {
    return engine::Prefs::GetInt(kOpenCount.key, kOpenCount.defaultValue);
}

void ClearStageGUI::SetOpenCount(int value) {
    engine::Prefs::SetInt(kOpenCount.key, value);
}

bool ClearStageGUI::UseRate() {
    const API::RemoteConfig::AppRemoteDatas* remote = API::RemoteConfig::AppRemoteDatas::Ins();
    return remote ? remote->UseRate : API::RemoteConfig::kUseRateDefault;
}

std::string ClearStageGUI::FormatPercent(float fraction) {
    if (!std::isfinite(fraction)) fraction = 0.f;
    return engine::Format("{}%", static_cast<long long>(std::nearbyint(fraction * 100.f)));
}

void ClearStageGUI::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (engine::ui::Button* b = nextButton.Get()) listeners() += b->onClick.Subscribe([this] { OnNext(); });
}

void ClearStageGUI::Open() {
    // Step 1: the pause-popup open.
    BasePauseGUI::Open();

    // Step 2: from the second opening on, a rating prompt (the flow opens the popup at its
    // 1st and 5th prompt, so at the 2nd and 6th clear).
    const int openCount = OpenCount() + 1;
    SetOpenCount(openCount);
    if (openCount > 1 && UseRate()) OrvikExtension::GUI::RateGUI::RateApp();

    // Step 5: the coin reward shown.
    if (engine::ui::Text* text = coinText.Get()) text->text = engine::Format("+{}", coinReward);
}

void ClearStageGUI::OnNext() {
    Close();
}
