#pragma once
// A popup that stops play while it is open: opening holds one pause of the toolkit manager's
// shared count (time scale 0), closing releases it (time scale 1 once no pause is held).
// `isPaused` keeps it to one pause per popup, however often it is opened or closed.
#include "toolkit/GUI/BasePopupGUI.h"

namespace OrvikExtension::GUI {

class BasePauseGUI : public BasePopupGUI {
public:
    /// This popup holds a pause now.
    bool isPaused = false;

    void Open() override;
    void Close() override;
};

}  // namespace OrvikExtension::GUI
