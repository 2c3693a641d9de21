/*
 * Connects the run to its input source and feeds a recording with state digests. Init reads the
 * clock, seed and active scene for the header, so these must be set before it is called. After
 * that, AfterFrame has to follow each simulated frame, because its own count decides when a digest
 * is due.
 */
#include "app/InputSetup.h"

#include "app/ReplayFile.h"
#include "app/StateDigest.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"

namespace obby {

bool InputSetup::Init(const AppOptions& options, engine::InputBackend* live, std::string& error) {
    engine::Input::Reset();
    if (!options.replayFile.empty()) {
        if (!scripted_.LoadFile(options.replayFile)) {
            error = "cannot read replay file " + options.replayFile;
            return false;
        }
        engine::Input::SetBackend(&scripted_);
    } else {
        engine::Input::SetBackend(live ? live : &scripted_);
    }
    // Zero or less falls back to 60, so the modulo in AfterFrame never divides by zero.
    digestEvery_ = options.digestEvery > 0 ? options.digestEvery : 60;
    // The header holds what a replay needs to play the same game: clock, seed and scene.
    const std::string header = FormatReplayHeader(engine::WallClock::UnixTicksNow(), options.seed,
                                                  engine::SceneLoader::activeSceneName());
    if (!options.recordFile.empty() && !recorder_.Start(options.recordFile, header)) {
        error = "cannot write input record file " + options.recordFile;
        return false;
    }
    return true;
}

void InputSetup::AfterFrame() {
    ++frames_;
    if (recorder_.isRecording() && frames_ % digestEvery_ == 0)
        recorder_.WriteDigest(FormatDigest(ComputeStateDigest(engine::Scene::Active())));
}

InputSetup::~InputSetup() {
    recorder_.Stop();
    // The backend may be this object's own member, so the pointer must not outlive it.
    engine::Input::SetBackend(nullptr);
}

}  // namespace obby
