/*
 * Plays up to the requested number of simulation frames without a window and turns the outcome
 * into a process exit code. The null backends and the input come up first, then the toolkit's
 * start-up, then the loop. Each pass runs one frame, lets a recording take its digest, and only
 * then prints or compares digests, so all of them describe the same finished frame. A scene must
 * already be loaded.
 */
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

int RunHeadless(const AppOptions& options, const ReplayInfo& replay) {
    // The same frame as the window, drawn and heard by the null backends.
    engine::RenderSystem::Get().InitNull(/*gathersPasses=*/false);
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
    // Each frame gets this same step, so the machine's speed never enters the simulated time.
    const double dt = 1.0 / engine::FrameLoop::kSimulationHz;
    int code = 0;
    int frames = 0;
    size_t checked = 0;
    while (frames < options.frames) {
        loop.RunFrame(dt);
        input.AfterFrame();
        const int frame = ++frames;
        if (options.digestEvery > 0 && frame % options.digestEvery == 0)
            std::printf("%s\n", FormatDigestLine(frame, ComputeStateDigest(engine::Scene::Active())).c_str());
        // A replay's "quit" ends the run as closing the window does.
        if (engine::Input::quitRequested()) break;
        if (!options.check) continue;
        // Replay frames count from 0: loop frame 1 plays replay frame 0.
        auto expected = replay.digests.find(frame - 1);
        // A frame without a stored digest is passed over. With one digest per 60 frames, the first
        // is replay frame 59, compared after loop frame 60.
        if (expected == replay.digests.end()) continue;
        const std::string actual = FormatDigest(ComputeStateDigest(engine::Scene::Active()));
        if (actual != expected->second) {
            std::fprintf(stderr, "obby: replay check failed at frame %d: expected %s, actual %s\n", frame - 1,
                         expected->second.c_str(), actual.c_str());
            // Leaving the loop instead of returning keeps the shutdown calls below on the path.
            code = 1;
            break;
        }
        ++checked;
    }
    // A check that compared nothing counts as failed: with the first digest at frame 59 and 30
    // frames to run, nothing would be proved.
    if (options.check && code == 0 && checked == 0) {
        std::fprintf(stderr, "obby: replay check reached none of the replay's digests in %d frames\n",
                     options.frames);
        code = 1;
    } else if (options.check && code == 0) {
        std::printf("replay check passed: %zu of %zu digests match\n", checked, replay.digests.size());
    }
    std::fflush(stdout);
    engine::AudioSystem::Get().Shutdown();
    engine::RenderSystem::Get().Shutdown();
    engine::Log::Info("headless run finished after {} frames ({} s of game time)", frames,
                      engine::Time::time());
    return code;
}

}  // namespace obby
