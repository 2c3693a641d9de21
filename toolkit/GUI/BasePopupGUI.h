#pragma once
// A screen that pops up over others: its close buttons close it, and OpeningCount counts the
// popups opened and not yet closed (it rises on every Open and falls on every finished close, so
// it stays balanced only when opens and closes alternate).
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "toolkit/GUI/BaseGUI.h"

namespace OrvikExtension::GUI {

class BasePopupGUI : public BaseGUI {
public:
    /// Abstract: only popup classes are made.
    ~BasePopupGUI() override = 0;

    /// Each closes the popup (the screen's own Close, overrides included).
    std::vector<engine::WeakRef<engine::ui::Button>> closeButtons;

    static inline int OpeningCount = 0;
    static bool HasOpeningPopup() { return OpeningCount > 0; }

    void SetUp() override;
    void Open() override;
    void OnClosed() override;
};

}  // namespace OrvikExtension::GUI
