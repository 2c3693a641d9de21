#pragma once
// Role selection, opened at the first start of the game: the male or the female character.
// Choosing puts the role's skin in use (worn, not owned), logs "SelectRole" with "Role_" =
// "Male" or "Female", closes the popup and stores "SelectRole" = 1 so it never opens again.
#include <memory>
#include <string_view>

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "toolkit/Datas/StoredKey.h"
#include "toolkit/GUI/BasePauseGUI.h"

class SkinDataW;

class SelectRoleGUIW : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<engine::ui::Button> maleBTN;
    engine::WeakRef<engine::ui::Button> femaleBTN;
    /// The skins the two roles wear.
    std::shared_ptr<SkinDataW> skinMale;
    std::shared_ptr<SkinDataW> skinFemale;

    /// 1 once a role has been chosen; the application opens this popup at start while it is 0.
    static constexpr OrvikExtension::StoredKey<int> kSelectRole{"SelectRole", 0};
    static bool HasSelectedRole();

    void SetUp() override;
    void Start() override;
    /// "Male" or "Female".
    void SelectRole(bool isMale);
};
