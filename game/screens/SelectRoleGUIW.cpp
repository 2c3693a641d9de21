#include "game/screens/SelectRoleGUIW.h"

#include "engine/platform/Prefs.h"
#include "game/screens/ScreenOrder.h"

bool SelectRoleGUIW::HasSelectedRole() {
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

void SelectRoleGUIW::SelectRole(bool /*isMale*/) {
    // The role's skin is put in use and "SelectRole" logged once the skin records and the
    // analytics logger are part of the game.
    Close();
    engine::Prefs::SetInt(kSelectRole.key, 1);
}
