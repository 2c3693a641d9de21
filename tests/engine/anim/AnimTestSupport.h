#pragma once
// Shared pieces of the animation tests: a log catcher and a small controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine::test {

/// Collects error and warning lines while alive.
class LogCatcher {
public:
    LogCatcher() {
        connection_ = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) lines.emplace_back(line);
        });
    }
    bool Contains(std::string_view text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Connection connection_;
};

// A character-like controller: "State" picks the body state when "ChangeState" fires (also
// re-entering the live state), "Climb" plays a one-shot with an event half-way, "Land" returns
// to Idle at its end, "Hit" is entered by an any-state transition that may not re-enter.
inline const char* kTestController = R"({
  "parameters": [
    { "name": "State", "type": "Int" },
    { "name": "ChangeState", "type": "Trigger" },
    { "name": "MoveSpeed", "type": "Float", "default": 1 },
    { "name": "Climb", "type": "Trigger" },
    { "name": "Landing", "type": "Trigger" },
    { "name": "Hitted", "type": "Trigger" },
    { "name": "Grounded", "type": "Bool", "default": true }
  ],
  "defaultState": "Idle",
  "clips": {
    "Idle": { "length": 2, "tracks": { "Spine": { "rotation": [[0, [0, 0, 0]], [1, [4, 0, 0]]] } } },
    "Run": { "length": 1, "events": [ { "time": 0.25, "name": "stepL" }, { "time": 0.75, "name": "stepR" } ],
             "tracks": { "Spine": { "rotation": [[0, [10, 0, 0]], [0.5, [14, 0, 0]]] },
                         "LeftUpperArm": { "rotation": [[0, [40, 0, 0]], [0.5, [-40, 0, 0]]] } } },
    "Climb": { "length": 1, "loop": false, "events": [ { "time": 0.5, "name": "climb" } ],
               "tracks": { "LeftUpperArm": { "rotation": [[0, [0, 0, 0]], [1, [-170, 0, 0]]] } } },
    "Land": { "length": 0.5, "loop": false, "events": [ { "time": 0, "name": "landStart" } ],
              "tracks": { "Hips": { "position": [[0, [0, 0, 0]], [0.2, [0, -0.2, 0]], [0.5, [0, 0, 0]]] } } },
    "Hit": { "length": 0.4, "loop": false, "tracks": { "Spine": { "rotation": [[0, [0, 0, 0]], [0.4, [-20, 0, 0]]] } } }
  },
  "states": [
    { "name": "Idle", "clip": "Idle" },
    { "name": "Move", "clip": "Run", "speedParameter": "MoveSpeed" },
    { "name": "Climb", "clip": "Climb" },
    { "name": "Land", "clip": "Land" },
    { "name": "Hit", "clip": "Hit" }
  ],
  "anyState": [
    { "to": "Idle", "conditions": [["ChangeState"], ["State", "Equals", 0]], "canTransitionToSelf": true, "duration": 0.2 },
    { "to": "Move", "conditions": [["ChangeState"], ["State", "Equals", 1]], "canTransitionToSelf": true, "duration": 0.2 },
    { "to": "Climb", "conditions": [["Climb"]], "duration": 0.1 },
    { "to": "Land", "conditions": [["Landing"], ["Grounded"]], "duration": 0.1 },
    { "to": "Hit", "conditions": [["Hitted"]], "duration": 0.1 }
  ],
  "transitions": [
    { "from": "Land", "to": "Idle", "exitTime": 1, "duration": 0.2 },
    { "from": "Hit", "to": "Idle", "exitTime": 1, "duration": 0.2 }
  ]
})";

inline std::shared_ptr<AnimatorController> TestController() {
    return AnimatorController::FromJson(Json::parse(kTestController), "test-controller");
}

}  // namespace engine::test
