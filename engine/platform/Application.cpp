/*
 * Vets an address, records it and hands it to SDL, and mirrors the engine's sleep setting into
 * SDL's screen saver switch. OpenURL runs the scheme check first, then the record, then the
 * headless check, so a refused address never enters the list while a headless run still fills it.
 * The static methods share one function-local state, without locking.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/WebUrl.h"

namespace engine {

namespace {
struct AppState {
    std::vector<std::string> opened;
    bool forcedHeadless = false;
    bool screenSaverDisabled = false;
};
AppState& A() {
    static AppState state;
    return state;
}

bool IsOpenable(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    if (scheme == "market") return true;
    if (scheme != "http" && scheme != "https") return false;
    // A web address needs a host after "scheme://".
    const std::string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}
}  // namespace

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Error("Application.OpenURL: refused \"{}\" (only http, https and market addresses open)",
                   RedactedUrl(url));
        return false;
    }
    A().opened.emplace_back(url);
    if (isHeadless()) {
        Log::Info("Application.OpenURL (headless, not opened): {}", RedactedUrl(url));
        return true;
    }
    // A string_view need not end in a null character, which the C call below requires.
    const std::string owned(url);
    if (SDL_OpenURL(owned.c_str()) != 0) {
        Log::Error("Application.OpenURL: the system could not open {} ({})", RedactedUrl(url),
                   SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& Application::openedUrls() {
    return A().opened;
}
void Application::ClearOpenedUrls() {
    A().opened.clear();
}
void Application::SetHeadless(bool headless) {
    A().forcedHeadless = headless;
}
bool Application::isHeadless() {
    return A().forcedHeadless || SDL_WasInit(SDL_INIT_VIDEO) == 0;
}

bool Application::ApplyScreenSleep() {
    const bool keepAwake = Screen::sleepTimeout() == Screen::kNeverSleep;
    // Both calls do nothing without a video subsystem, so headless runs only record the wish.
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    A().screenSaverDisabled = keepAwake;
    return keepAwake;
}

bool Application::isScreenSaverDisabled() {
    return A().screenSaverDisabled;
}

}  // namespace engine
