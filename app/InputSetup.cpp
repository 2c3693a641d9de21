#include "app/InputSetup.h"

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
    if (!options.recordFile.empty() && !recorder_.Start(options.recordFile)) {
        error = "cannot write input record file " + options.recordFile;
        return false;
    }
    return true;
}

InputSetup::~InputSetup() {
    recorder_.Stop();
    engine::Input::SetBackend(nullptr);
}

}  // namespace obby
