#pragma once
// The button flags the character reads, from the keyboard and the on-screen buttons:
//   IsPressingUp    Space held, or the "Up" button held          (flight: climb)
//   IsPressingDown  right mouse button held, or "Down" held      (flight: sink)
//   IsPressedJump   Space went down this frame, or "Jump" pressed this frame
// Updated in its Update; the per-frame press/release flags of every button record are cleared
// in LateUpdate, so a press is seen for exactly the frame it happened in. Button presses arrive
// through the event system, which runs before every component's Update.
#include <map>
#include <string>
#include <string_view>

#include "game/character/InputData.h"
#include "toolkit/Common/Singleton.h"

class InputManagerW : public OrvikExtension::Singleton<InputManagerW> {
public:
    bool IsPressingUp = false;
    bool IsPressingDown = false;
    bool IsPressedJump = false;

    /// The record of a button id, created empty on first use (by the button or a reader).
    InputData& GetInputData(std::string_view id);
    bool IsPressing(std::string_view id) { return GetInputData(id).IsPressing; }

    void Update();
    void LateUpdate();

private:
    std::map<std::string, InputData, std::less<>> inputDatas;
    // The records Update reads every frame.
    InputData* up = nullptr;
    InputData* down = nullptr;
    InputData* jump = nullptr;
};
