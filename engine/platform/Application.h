#pragma once
// The application's dealings with the system around it: opening addresses in the browser or
// store app, and keeping the screen awake.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    /// Opens `url` in the system's browser (http, https) or store app (market) through
    /// SDL_OpenURL; never through a shell. Any other address is refused with an error line.
    /// Headless (no video, or SetHeadless(true)) nothing opens: the address is logged and
    /// recorded in openedUrls(). Log lines drop the query part, which may carry keys.
    /// Returns true when the address was accepted.
    static bool OpenURL(std::string_view url);
    /// Every accepted address, in order (tests and headless runs).
    static const std::vector<std::string>& openedUrls();
    static void ClearOpenedUrls();
    /// Forces headless behaviour (the app sets it for --headless runs).
    static void SetHeadless(bool headless);
    static bool isHeadless();

    /// Keeps the screen on while Screen::sleepTimeout() is Screen::kNeverSleep, and lets it
    /// sleep again otherwise. Returns true when the screen saver is now held off.
    static bool ApplyScreenSleep();
    static bool isScreenSaverDisabled();
};

}  // namespace engine
