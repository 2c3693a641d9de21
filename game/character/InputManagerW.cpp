#include "game/character/InputManagerW.h"

#include "engine/input/Input.h"

namespace {
constexpr std::string_view kUp = "Up";
constexpr std::string_view kDown = "Down";
constexpr std::string_view kJump = "Jump";
constexpr int kRightMouseButton = 1;
}  // namespace

InputData& InputManagerW::GetInputData(std::string_view id) {
    auto it = inputDatas.find(id);
    if (it == inputDatas.end()) it = inputDatas.emplace(std::string(id), InputData{}).first;
    return it->second;
}

void InputManagerW::Update() {
    using engine::Input;
    using engine::KeyCode;
    IsPressingUp = Input::GetKey(KeyCode::Space) || GetInputData(kUp).IsPressing;
    IsPressingDown = Input::GetMouseButton(kRightMouseButton) || GetInputData(kDown).IsPressing;
    IsPressedJump = Input::GetKeyDown(KeyCode::Space) || GetInputData(kJump).IsPressDown;
}

void InputManagerW::LateUpdate() {
    for (auto& [id, data] : inputDatas) {
        data.IsPressUp = false;
        data.IsPressDown = false;
    }
}
