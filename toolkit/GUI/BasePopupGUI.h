#pragma once
// A screen that pops up over others: its close buttons close it, and OpeningCount counts the
// popups that are open. Each popup counts once while it is open: it counts up on the Open that
// opens it (opening an open popup again only replays its show animation) and down on the first
// finished close after that, so a close of a popup that was never opened, or two closes in a
// row, never take the count below the number of popups really open.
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
    /// This popup is counted in OpeningCount (opened, and not closed since).
    bool IsCounted() const { return counted_; }

private:
    bool counted_ = false;
};

}  // namespace OrvikExtension::GUI
