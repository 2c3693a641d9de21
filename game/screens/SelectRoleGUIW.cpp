/*
 * Turns a press on either button into one call of SelectRole and remembers in the preferences that
 * a choice was made.
 */
#include "game/screens/SelectRoleGUIW.h"

#include "engine/platform/Prefs.h"
#include "game/collection/SkinDataW.h"
#include "game/screens/ScreenOrder.h"
#include "services/analytics/FirebaseLogger.h"

bool SelectRoleGUIW::HasSelectedRole() {
    // Any stored value other than 1 counts as not chosen, including the default 0.
    return engine::Prefs::GetInt(kSelectRole.key, kSelectRole.defaultValue) == 1;
}

void SelectRoleGUIW::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
}

void SelectRoleGUIW::Start() {
    if (engine::ui::Button* b = maleBTN.Get())
        listeners() += b->onClick.Subscribe([this] { SelectRole(true); });
    if (engine::ui::Button* b = femaleBTN.Get())
        listeners() += b->onClick.Subscribe([this] { SelectRole(false); });
}

void SelectRoleGUIW::SelectRole(bool isMale) {
    // Worn, not owned.
    if (const std::shared_ptr<SkinDataW>& skin = isMale ? skinMale : skinFemale) skin->Use();
    // Logging is optional: without a logger the choice still takes effect.
    if (API::LogEvent::FirebaseLogger* logger = API::LogEvent::FirebaseLogger::Ins())
        logger->LogEvent("SelectRole", API::LogEvent::Parameter("Role_", isMale ? "Male" : "Female"));
    Close();
    // Written only on a choice, so quitting before one leaves HasSelectedRole false.
    engine::Prefs::SetInt(kSelectRole.key, 1);
}
