/*
 * Keeps the screen's values in one file-local struct that the static getters read and the setters
 * write, with working defaults until a setter runs. Size, refresh rate and dpi ignore values that
 * are not positive; the other two are stored as given, because -1 has a meaning there.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 720, height = 1280, refreshRate = 60, sleepTimeout = 0, targetFrameRate = -1;
    float dpi = 160.f;
};
ScreenState g;
}  // namespace

int Screen::width() { return g.width; }
int Screen::height() { return g.height; }
int Screen::refreshRate() { return g.refreshRate; }
float Screen::dpi() { return g.dpi; }
int Screen::sleepTimeout() { return g.sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { g.sleepTimeout = seconds; }
int Screen::targetFrameRate() { return g.targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { g.targetFrameRate = fps; }
void Screen::SetSize(int width, int height) {
    // Both sides are stored or neither, so 0 x 720 leaves the old pair intact.
    if (width > 0 && height > 0) {
        g.width = width;
        g.height = height;
    }
}
void Screen::SetRefreshRate(int hz) {
    if (hz > 0) g.refreshRate = hz;
}
void Screen::SetDpi(float dpi) {
    if (dpi > 0) g.dpi = dpi;
}

}  // namespace engine
