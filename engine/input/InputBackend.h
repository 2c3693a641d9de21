#pragma once
// Where input comes from: a device (SdlInputBackend), a replay or test script
// (ScriptedInputBackend). Input asks the installed backend once per frame, at the frame loop's
// Input stage, for the events of that frame.
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend();
    /// Appends this frame's events, oldest first, to `out`.
    virtual void CollectFrameEvents(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
