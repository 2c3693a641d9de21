/*
 * Keeps the enabled listeners in one list for the whole program, next to a single volume and pause
 * flag that belong to no listener.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
struct ListenerState {
    std::vector<AudioListener*> enabled;  // in enable order; the last is active
    float volume = 1.f;
    bool paused = false;
};
ListenerState& L() {
    static ListenerState state;
    return state;
}
}  // namespace

void AudioListener::OnEnable() {
    L().enabled.push_back(this);
}
void AudioListener::OnDisable() {
    // If this was the active listener, the one enabled before it takes over.
    std::erase(L().enabled, this);
}

AudioListener* AudioListener::active() {
    return L().enabled.empty() ? nullptr : L().enabled.back();
}
float AudioListener::volume() {
    return L().volume;
}
void AudioListener::SetVolume(float volume) {
    // Checked first because clamp would let NaN through.
    L().volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}
bool AudioListener::pause() {
    return L().paused;
}
void AudioListener::SetPause(bool paused) {
    L().paused = paused;
}

}  // namespace engine
