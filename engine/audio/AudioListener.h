#pragma once
// Where the player's ears are (the game puts it on the main camera). 3-D sources are heard
// relative to the active listener: the most recently enabled one still enabled. The static
// volume scales everything; pause stops every source where it is (play positions stand still).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The listener in use, or nullptr.
    static AudioListener* active();
    /// Overall volume, 0..1 (default 1).
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
