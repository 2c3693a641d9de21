/*
 * Merges the keyboard, the mouse and the on-screen button records into three flags. Records are
 * created on demand in a map; Update combines them, and LateUpdate clears the one-frame flags but
 * leaves IsPressing, which the button rewrites itself.
 */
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
    // The map's transparent comparer searches with the string_view directly; a std::string is
    // built only for a new record.
    if (it == inputDatas.end()) it = inputDatas.emplace(std::string(id), InputData{}).first;
    return it->second;
}

void InputManagerW::Update() {
    using engine::Input;
    using engine::KeyCode;
    // The records stay where they are in the map (none is ever removed): found once.
    if (!up) {
        // std::map does not move its elements on insertion, so these pointers stay valid when
        // further ids are added.
        up = &GetInputData(kUp);
        down = &GetInputData(kDown);
        jump = &GetInputData(kJump);
    }
    IsPressingUp = Input::GetKey(KeyCode::Space) || up->IsPressing;
    IsPressingDown = Input::GetMouseButton(kRightMouseButton) || down->IsPressing;
    IsPressedJump = Input::GetKeyDown(KeyCode::Space) || jump->IsPressDown;
}

void InputManagerW::LateUpdate() {
    for (auto& [id, data] : inputDatas) {
        data.IsPressUp = false;
        data.IsPressDown = false;
    }
}
