#pragma once
// A tutorial panel shown until the player closes it once: CheckShow shows it only while the
// stored flag (`showKey`, a bool) is false; its close button hides it and stores the flag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"

class TutorialManagerC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Button> closeButton;
    /// The stored flag: true once the panel has been closed.
    std::string showKey = "ShowTutorial";

    void Start() override;
    /// Shows the panel only if it has never been closed.
    void CheckShow();
    /// Hides the panel for good.
    void Close();
    bool WasClosed() const;
};
