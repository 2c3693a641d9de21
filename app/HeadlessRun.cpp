#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/StateDigest.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace obby {

int RunHeadless(const AppOptions& options) {
    engine::FrameLoop& loop = engine::FrameLoop::Get();
    const double dt = 1.0 / engine::FrameLoop::kSimulationHz;
    for (int frame = 1; frame <= options.frames; ++frame) {
        loop.RunFrame(dt);
        if (options.digestEvery > 0 && frame % options.digestEvery == 0)
            std::printf("%s\n", FormatDigestLine(frame, ComputeStateDigest(engine::Scene::Active())).c_str());
    }
    std::fflush(stdout);
    engine::Log::Info("headless run finished after {} frames ({} s of game time)", options.frames,
                      engine::Time::time());
    return 0;
}

}  // namespace obby
