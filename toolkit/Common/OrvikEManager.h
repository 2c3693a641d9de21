#pragma once
// The toolkit's manager, created on first use: the pause count shared by pause popups and the
// settings screen, and an object to run routines that must outlive inactive UI objects (the
// countdown timer runs its routine here).
#include <functional>

#include "toolkit/Common/AutoInstantiateSingletonOrvik.h"

namespace engine::ui {
class Button;
class Canvas;
}  // namespace engine::ui

namespace OrvikExtension {

class OrvikEManager : public AutoInstantiateSingletonOrvik<OrvikEManager> {
public:
    /// Open pause requests. Game time is stopped while this is above 0. UnPause never clamps,
    /// so an extra UnPause leaves it at -1 and the next Pause brings it back to 0 (while still
    /// stopping time).
    int numPaused = 0;
    /// A click tutorial is on screen.
    bool isShowingClickTutorial = false;

    bool IsPaused() const { return numPaused > 0; }
    /// Stops game time (time scale 0) and counts the request.
    void Pause();
    /// Releases one request; game time runs again (time scale 1) when none is left.
    void UnPause();

    // -- Click tutorial ------------------------------------------------------------------
    static constexpr const char* kClickTutorialPath = "Prefabs/ClickTutorial";
    /// Darkens the screen except `button` and waits until it is pressed, play paused meanwhile:
    /// loads "Prefabs/ClickTutorial" (its root component implements IClickTutorial), spawns it
    /// from the pool under `canvas` and shows it over the button; once pressed, the pause is
    /// released and `finish` runs. Ignored (finish never runs) while another one shows. A
    /// template that cannot show is logged and skipped: the pause is released and finish runs.
    /// (Defined with the screen framework, toolkit/GUI.)
    void ShowClickTutorial(engine::ui::Canvas* canvas, engine::ui::Button* button,
                           std::function<void()> finish);
    // ShowClickTutorial brackets the tutorial with these two calls, so the showing mark and the
    // pause it holds stay with the pause count:
    /// Marks a click tutorial as showing and holds one pause; false (and nothing changes) when
    /// one is already showing.
    bool BeginClickTutorial();
    /// Clears the showing mark and releases the pause BeginClickTutorial took.
    void EndClickTutorial();
};

}  // namespace OrvikExtension
