#pragma once
// Chooses where input comes from (a replay file, or the live backend the caller gives) and
// starts recording when asked. Lives for the whole run.
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/ScriptedInputBackend.h"

namespace obby {

class InputSetup {
public:
    /// `live` is used unless --replay names a file (nullptr: scripted input with no events).
    /// False, with `error` set, when the replay file cannot be read.
    bool Init(const AppOptions& options, engine::InputBackend* live, std::string& error);
    ~InputSetup();
    /// After each simulated frame: a recording gets a state digest every few frames.
    void AfterFrame();

private:
    int digestEvery_ = 60;
    int frames_ = 0;
    engine::ScriptedInputBackend scripted_;
    engine::InputRecorder recorder_;
};

}  // namespace obby
