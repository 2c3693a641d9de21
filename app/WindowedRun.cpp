#include "app/WindowedRun.h"

#include <SDL.h>

#include <cstdio>

#include "app/Boot.h"
#include "app/InputSetup.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace obby {

namespace {
constexpr double kFrameSeconds = 1.0 / engine::FrameLoop::kSimulationHz;
/// Simulated frames one display frame may catch up after a hitch.
constexpr int kMaxCatchUpFrames = 4;
}  // namespace

int RunWindowed(const AppOptions& options) {
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    // Screenshots must not depend on the display's pace.
    settings.vsync = options.screenshot.empty();
    engine::Window window;
    if (!window.Open(settings)) {
        std::fprintf(stderr, "obby: cannot open a window with OpenGL ES 3.0 or GL 3.3 (see the log)\n");
        return 1;
    }
    engine::Log::Info("window {}x{}, {} on {}", window.drawableWidth(), window.drawableHeight(),
                      window.glVersion(), window.glRenderer());
    if (!engine::RenderSystem::Get().InitGl(window)) return 1;
    // Several simulated frames may run per display frame; the window draws once, after them.
    engine::RenderSystem::Get().SetDrawsOnFrameLoop(false);
    engine::AudioSystem::Get().Start(true);

    engine::SdlInputBackend sdlInput;
    sdlInput.SetWindow(window.sdlWindow());
    InputSetup input;
    std::string error;
    if (!input.Init(options, &sdlInput, error)) {
        std::fprintf(stderr, "obby: %s\n", error.c_str());
        return 1;
    }
    // Progress must survive the app being backgrounded and killed.
    // Sound stops while the app is in the background.
    engine::Connection muteWhilePaused = engine::Input::OnPauseChanged().Subscribe(
        [](bool paused) { engine::AudioListener::SetPause(paused); });
    engine::Connection commitOnFocusLoss = engine::Input::OnFocusChanged().Subscribe([](bool hasFocus) {
        if (!hasFocus) engine::Prefs::Commit();
    });

    // The window has reported the display's size and refresh rate.
    StartToolkit();
    engine::FrameLoop& loop = engine::FrameLoop::Get();
    int code = 0;
    if (!options.screenshot.empty()) {
        // Fixed frames, as fast as possible, then the picture of the last one.
        for (int frame = 0; frame < options.frames; ++frame) {
            for (const SDL_Event& e : window.PumpEvents()) sdlInput.HandleEvent(e);
            loop.RunFrame(kFrameSeconds);
            input.AfterFrame();
        }
        if (!engine::RenderSystem::Get().SaveScreenshot(options.screenshot)) code = 1;
    } else {
        // Real time drives a fixed 60 Hz simulation; the window shows the latest frame.
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        double accumulator = 0;
        int framesRun = 0;
        while (!window.shouldClose() && !engine::Input::quitRequested()) {
            for (const SDL_Event& e : window.PumpEvents()) sdlInput.HandleEvent(e);
            const Uint64 now = SDL_GetPerformanceCounter();
            accumulator += static_cast<double>(now - last) / ticksPerSecond;
            last = now;
            int caughtUp = 0;
            while (accumulator >= kFrameSeconds && caughtUp < kMaxCatchUpFrames) {
                loop.RunFrame(kFrameSeconds);
                input.AfterFrame();
                accumulator -= kFrameSeconds;
                ++caughtUp;
                ++framesRun;
                if (options.frames > 0 && framesRun >= options.frames) window.RequestClose();
                // Escape leaves the game (the game's own pause screen may take it over later).
                if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) window.RequestClose();
            }
            if (caughtUp == kMaxCatchUpFrames) accumulator = 0;
            if (caughtUp > 0)
                engine::RenderSystem::Get().RenderFrame();
            else
                SDL_Delay(1);
        }
    }
    engine::Prefs::Commit();
    engine::AudioSystem::Get().Shutdown();
    engine::RenderSystem::Get().Shutdown();
    window.Close();
    return code;
}

}  // namespace obby
