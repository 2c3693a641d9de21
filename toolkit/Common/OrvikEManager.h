#pragma once
// The toolkit's manager, created on first use: the pause count shared by pause popups and the
// settings screen, and an object to run routines that must outlive inactive UI objects (the
// countdown timer runs its routine here).
#include "toolkit/Common/AutoInstantiateSingletonOrvik.h"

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
    // ShowClickTutorial(canvas, button, finish) arrives with the tutorials: it loads
    // "Prefabs/ClickTutorial" (kept in a tutorialPrefab field), spawns it from the pool under
    // the canvas and shows it over the button. It brackets the tutorial with these two calls,
    // so the showing mark and the pause it holds stay with the pause count:
    //   if (!BeginClickTutorial()) return;   // one already showing: ignored, finish never runs
    //   ... show; when the tutorial is done: EndClickTutorial(); finish();
    /// Marks a click tutorial as showing and holds one pause; false (and nothing changes) when
    /// one is already showing.
    bool BeginClickTutorial();
    /// Clears the showing mark and releases the pause BeginClickTutorial took.
    void EndClickTutorial();
};

}  // namespace OrvikExtension
