/*
 * Counts pause requests and sets the time scale to match, so overlapping pauses can share one
 * clock. The click tutorial holds one request, guarded by its showing flag.
 */
#include "toolkit/Common/OrvikEManager.h"

#include "engine/core/Time.h"

namespace OrvikExtension {

void OrvikEManager::Pause() {
    engine::Time::SetTimeScale(0.f);
    numPaused += 1;
}

void OrvikEManager::UnPause() {
    numPaused -= 1;
    // After two pauses the first release leaves 1 and time stays stopped; the second reaches 0 and
    // restarts it.
    if (numPaused <= 0) engine::Time::SetTimeScale(1.f);
}

bool OrvikEManager::BeginClickTutorial() {
    if (isShowingClickTutorial) return false;
    isShowingClickTutorial = true;
    Pause();
    return true;
}

void OrvikEManager::EndClickTutorial() {
    // Without this check a repeated end would release a pause that another caller holds.
    if (!isShowingClickTutorial) return;
    isShowingClickTutorial = false;
    UnPause();
}

}  // namespace OrvikExtension
