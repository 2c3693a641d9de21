// Every test binary links this file. ctest hands the tests their environment through the test
// launcher; a binary run by hand (from any folder, or under a debugger) gets the same defaults
// here, before main: the shipped content, no window system and no audio device. A variable
// already set wins.
#include <cstdlib>

namespace {

const bool testEnvironmentDefaults = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("OBBY_CONTENT_DIR", OBBY_SOURCE_DIR "/content", 0);
    return true;
}();

}  // namespace
