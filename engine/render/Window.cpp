#include "engine/render/Window.h"

#include <SDL_syswm.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(OBBY_HAS_X11)
// A window destroyed by another program (xkill -id, a session closing it) is not an event SDL
// reports: the next draw into it fails with an X error, and Xlib's default handler exits the
// process at once, before the settings are saved. Errors about our own window mark it lost
// instead, so the loop ends and the game quits the usual way; other errors go on as before.
std::atomic<unsigned long> g_x11Window{0};
std::atomic<bool> g_x11WindowLost{false};
XErrorHandler g_previousX11Handler = nullptr;

int OnX11Error(Display* display, XErrorEvent* error) {
    if (g_x11Window != 0 && error->resourceid == g_x11Window) {
        g_x11WindowLost = true;
        return 0;
    }
    return g_previousX11Handler ? g_previousX11Handler(display, error) : 0;
}

void WatchForLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_x11Window = info.info.x11.window;
    g_x11WindowLost = false;
    const XErrorHandler previous = XSetErrorHandler(&OnX11Error);
    if (previous != &OnX11Error) g_previousX11Handler = previous;
}

bool WasLost() {
    return g_x11WindowLost;
}

/// The display of a window that was lost (nullptr for one that was not).
using LostDisplay = Display*;
LostDisplay LostDisplayOf(SDL_Window* window) {
    if (!g_x11WindowLost || !window) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}
void SettleErrors(LostDisplay display) {
    if (display) XSync(display, False);
}
#else
using LostDisplay = void*;
LostDisplay LostDisplayOf(SDL_Window*) {
    return nullptr;
}
void SettleErrors(LostDisplay) {}
void WatchForLoss(SDL_Window*) {}
bool WasLost() {
    return false;
}
#endif
}  // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowSettings& settings) {
    if (isOpen()) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("Window: SDL video did not start: {}", SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    // OpenGL ES 3.0 is what phones have; desktop GL 3.3 core is the fallback.
    // Anti-aliased if the driver offers it, else plain.
    const int samples = std::max(settings.msaaSamples, 0);
    const bool created =
        (samples > 0 && (TryCreate(settings, true, samples) || TryCreate(settings, false, samples))) ||
        TryCreate(settings, true, 0) || TryCreate(settings, false, 0);
    if (!created) {
        Log::Error("Window: neither an OpenGL ES 3.0 nor a GL 3.3 core context could be created: {}",
                   SDL_GetError());
        Close();
        return false;
    }
    SetVsync(settings.vsync);
    glVersion_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glRenderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("Window: {}x{} {} on {} ({}), {}x MSAA", settings.width, settings.height,
              gles_ ? "OpenGL ES" : "OpenGL core", glRenderer_, glVersion_, msaaSamples_);
    RefreshScreenInfo();
    return true;
}

bool Window::TryCreate(const WindowSettings& settings, bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    WatchForLoss(window_);
    gles_ = gles;
    msaaSamples_ = 0;
    if (samples > 0) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &msaaSamples_);
    return true;
}

void Window::Close() {
    // Freeing a window another program destroyed fails on the X server: take those errors while
    // our handler is in place (SDL puts back the default one, which exits, before it closes the
    // display).
    const LostDisplay lost = LostDisplayOf(window_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SettleErrors(lost);
    context_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

std::vector<SDL_Event> Window::PumpEvents() {
    std::vector<SDL_Event> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) shouldClose_ = true;
        // The window manager's close button (or a close asked by another program) ends the game
        // the same way, even where SDL does not turn it into a quit.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && window_ &&
            e.window.windowID == SDL_GetWindowID(window_))
            shouldClose_ = true;
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            RefreshScreenInfo();
        events.push_back(e);
    }
    if (WasLost() && !shouldClose_) {
        Log::Warning("Window: the window was destroyed from outside; quitting");
        shouldClose_ = true;
    }
    return events;
}

void Window::SwapBuffers() {
    // Presenting into a window that is gone crashes some drivers (Mesa's software one).
    if (window_ && !WasLost()) SDL_GL_SwapWindow(window_);
}

void Window::SetVsync(bool enabled) {
    // Refused by some drivers (Xvfb): harmless, the loop paces itself.
    if (window_ && SDL_GL_SetSwapInterval(enabled ? 1 : 0) != 0)
        Log::Info("Window: swap interval {} not supported here ({})", enabled ? 1 : 0, SDL_GetError());
}

void Window::SetFullscreen(bool enabled) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, enabled ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshScreenInfo();
}

void Window::RefreshScreenInfo() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::SetSize(drawableWidth_, drawableHeight_);
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_DisplayMode mode{};
    // Unknown refresh rates (0) leave Screen's 60 Hz.
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        Screen::SetRefreshRate(mode.refresh_rate);
    float ddpi = 0.f;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) Screen::SetDpi(ddpi);
}

}  // namespace engine
