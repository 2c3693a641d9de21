#include "game/collection/BoosterW.h"

#include "engine/core/Log.h"

namespace {
// The character's booster switches arrive with PlayerW; until then a boost is refused aloud.
void ReportNoCharacter(const BoosterW& booster, const char* what) {
    engine::Log::Error("{} {}: the character has no booster switches yet", booster.ID, what);
}
}  // namespace

void DoubleJumpBoosterW::Boost(PlayerW*) {
    ReportNoCharacter(*this, "Boost");
}
void DoubleJumpBoosterW::RemoveBoost(PlayerW*) {
    ReportNoCharacter(*this, "RemoveBoost");
}
void HighJumpBoosterW::Boost(PlayerW*) {
    ReportNoCharacter(*this, "Boost");
}
void HighJumpBoosterW::RemoveBoost(PlayerW*) {
    ReportNoCharacter(*this, "RemoveBoost");
}
void ShieldBooster::Boost(PlayerW*) {
    ReportNoCharacter(*this, "Boost");
}
void ShieldBooster::RemoveBoost(PlayerW*) {
    ReportNoCharacter(*this, "RemoveBoost");
}
