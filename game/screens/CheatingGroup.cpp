/*
 * Jumps to a stage by its index across all worlds. StageIndex is the shared state: Start sets it
 * to the last unlocked stage, the buttons change it, and Go looks the stage up and passes its ID
 * to the stage manager. The stage data is fetched anew on each press, so when it is missing the
 * press does nothing.
 */
#include "game/screens/CheatingGroup.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/DevSwitch.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManagerW.h"
#include "services/ads/AdManager.h"

namespace {

ListWorldDataW* Worlds() {
    DataManagerW* data = DataManagerW::Ins();
    return data ? data->Worlds().get() : nullptr;
}

}  // namespace

int CheatingGroup::TotalStages() {
    const ListWorldDataW* worlds = Worlds();
    return worlds ? worlds->GetTotalStage() : 0;
}

std::optional<int> CheatingGroup::ParseStage(const std::string& typed, int total) {
    if (typed.empty() || total <= 0) return std::nullopt;
    // strtoll signals overflow through errno but does not clear it on success, so an old ERANGE
    // would be taken for this number's.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(typed.c_str(), &end, 10);
    // Text without digits leaves end at the start, and trailing characters leave it short of the
    // terminator, so "12a" is refused as a whole.
    if (end == typed.c_str() || *end != '\0') return std::nullopt;
    // Out of range for a long long still means "past the last stage" (or before the first).
    if (errno == ERANGE) return value < 0 ? 0 : total - 1;
    // With total 10, "25" gives 9 and "-3" gives 0. Clamping before the cast keeps the value
    // within int.
    return static_cast<int>(std::clamp<long long>(value, 0, total - 1));
}

void CheatingGroup::Start() {
    if (engine::ui::Button* b = nextButton.Get()) listeners() += b->onClick.Subscribe([this] { Next(); });
    if (engine::ui::Button* b = prevButton.Get()) listeners() += b->onClick.Subscribe([this] { Prev(); });
    if (engine::ui::Button* b = goButton.Get()) listeners() += b->onClick.Subscribe([this] { OnGoButton(); });
    const API::Ads::AdManager* ads = API::Ads::AdManager::Ins();
    // The switches are read once, here; changing one later does not show or hide the panel by
    // itself.
    gameObject()->SetActive(DevSwitch::IsOn() || (ads && ads->IsCheating));
    const ListWorldDataW* worlds = Worlds();
    StageIndex = worlds ? worlds->GetLastUnlockedStageIndex() : 0;
    Show();
}

void CheatingGroup::Prev() {
    const int total = TotalStages();
    if (total <= 0) return;
    // With 10 stages, 0 wraps to 9. The min handles an index past the end: 15 also goes to 9.
    StageIndex = StageIndex - 1 < 0 ? total - 1 : std::min(StageIndex - 1, total - 1);
    Show();
    Go();
}

void CheatingGroup::Next() {
    const int total = TotalStages();
    if (total <= 0) return;
    // With 10 stages, 9 wraps to 0. The max lifts a negative index to 0.
    StageIndex = StageIndex + 1 > total - 1 ? 0 : std::max(StageIndex + 1, 0);
    Show();
    Go();
}

void CheatingGroup::OnGoButton() {
    const engine::ui::InputField* input = levelInput.Get();
    const std::optional<int> stage = input ? ParseStage(input->text(), TotalStages()) : std::nullopt;
    if (!stage) return;
    // The typed text stays as typed.
    StageIndex = *stage;
    Go();
}

void CheatingGroup::Show() {
    if (engine::ui::InputField* input = levelInput.Get())
        input->SetTextWithoutNotify(std::to_string(StageIndex));
}

void CheatingGroup::Go() {
    const ListWorldDataW* worlds = Worlds();
    const StageData* stage = worlds ? worlds->GetStage(StageIndex) : nullptr;
    StageManagerW* stages = StageManagerW::Ins();
    if (!stage || !stages) {
        engine::Log::Error("Stage jump: no stage {} to go to", StageIndex);
        return;
    }
    stages->Go(stage->ID);
}
