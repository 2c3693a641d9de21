#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/Boot.h"
#include "app/InputSetup.h"
#include "app/StateDigest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace obby {

int RunHeadless(const AppOptions& options) {
    // The same frame as the window, drawn and heard by the null backends.
    engine::RenderSystem::Get().InitNull();
    engine::AudioSystem::Get().Start(false);
    InputSetup input;
    std::string error;
    if (!input.Init(options, nullptr, error)) {
        std::fprintf(stderr, "obby: %s\n", error.c_str());
        return 1;
    }
    // The null display keeps the screen's defaults (720x1280 at 60 Hz).
    StartToolkit();
    engine::FrameLoop& loop = engine::FrameLoop::Get();
    const double dt = 1.0 / engine::FrameLoop::kSimulationHz;
    int frames = 0;
    while (frames < options.frames) {
        loop.RunFrame(dt);
        ++frames;
        if (options.digestEvery > 0 && frames % options.digestEvery == 0)
            std::printf("%s\n",
                        FormatDigestLine(frames, ComputeStateDigest(engine::Scene::Active())).c_str());
        // A replay's "quit" ends the run as closing the window does.
        if (engine::Input::quitRequested()) break;
    }
    std::fflush(stdout);
    engine::AudioSystem::Get().Shutdown();
    engine::RenderSystem::Get().Shutdown();
    engine::Log::Info("headless run finished after {} frames ({} s of game time)", frames,
                      engine::Time::time());
    return 0;
}

}  // namespace obby
