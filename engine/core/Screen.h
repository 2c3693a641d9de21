#pragma once
// The screen the game draws to: size in pixels, refresh rate, sleep time-out. The window (or the
// headless app) writes these; game and UI code read them. Screen points are in pixels with the
// origin at the bottom-left corner and +y up (touches, mouse and UI all use this).
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    /// Refresh rate of the current display mode in Hz (60 headless).
    static int refreshRate();
    static float dpi();
    /// Seconds before the screen dims; kNeverSleep keeps it awake.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    static constexpr int kNeverSleep = -1;
    /// Frames per second the game asks for (-1: platform default).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // -- Platform side -------------------------------------------------------------------
    static void SetSize(int width, int height);
    static void SetRefreshRate(int hz);
    static void SetDpi(float dpi);
};

}  // namespace engine
