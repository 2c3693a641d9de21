#pragma once
// The skin screen, opened from the play HUD's shop button: a pausing popup with one cell per
// skin (SelectSkinListC2) showing whether it is locked, owned or worn. Each opening logs
// "show_select_skin" and shows the cells again from the stored flags.
#include "engine/core/WeakRef.h"
#include "toolkit/GUI/BasePauseGUI.h"

class SelectSkinListC2;

class SkinGUIC2 : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<SelectSkinListC2> list;

    void SetUp() override;
    void Open() override;
};
