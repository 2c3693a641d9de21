#pragma once
// The game's window: SDL2 with a GL context (OpenGL ES 3.0 first, else desktop GL 3.3 core),
// loaded through libepoxy. It keeps engine::Screen's size, refresh rate and dpi up to date and
// hands the SDL events of each frame to the caller (the app forwards them to input).
//
// Works under Xvfb and with SDL_VIDEODRIVER=offscreen (EGL, no display at all).
#include <string>
#include <vector>

#include <SDL2/SDL.h>

namespace engine {

struct WindowSettings {
    std::string title = "Obby";
    /// Window size in screen coordinates (portrait by default).
    int width = 720;
    int height = 1280;
    /// Desktop-sized borderless fullscreen instead of a window.
    bool fullscreen = false;
    bool resizable = true;
    /// Wait for the display's vertical blank when swapping.
    bool vsync = true;
    /// Create the window hidden (screenshot tests under a display).
    bool hidden = false;
    /// Multisample anti-aliasing samples asked for (0: none); without them the window opens
    /// without anti-aliasing.
    int msaaSamples = 4;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and its GL context. False, with a logged reason, when neither an
    /// OpenGL ES 3.0 nor a GL 3.3 core context can be made.
    bool Open(const WindowSettings& settings = {});
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    /// Every SDL event since the last call, in order. Window size changes update Screen here;
    /// a quit request, a close of this window from outside or (on X11) its destruction by
    /// another program sets shouldClose().
    std::vector<SDL_Event> PumpEvents();
    bool shouldClose() const { return shouldClose_; }
    void RequestClose() { shouldClose_ = true; }

    void SwapBuffers();
    void SetVsync(bool enabled);
    void SetFullscreen(bool enabled);

    /// Drawable size in pixels (what GL renders into).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    /// True for an OpenGL ES context, false for desktop GL core.
    bool isGles() const { return gles_; }
    /// Multisample anti-aliasing samples the window got (0: none).
    int msaaSamples() const { return msaaSamples_; }
    /// GL_VERSION and GL_RENDERER of the context.
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    bool TryCreate(const WindowSettings& settings, bool gles, int samples);
    void RefreshScreenInfo();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    int msaaSamples_ = 0;
    bool shouldClose_ = false;
    bool ownsVideo_ = false;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    std::string glVersion_, glRenderer_;
};

}  // namespace engine
