#pragma once
// The animator's state machine as content: parameters, clips, states and transitions, loaded from
// content/Animations/<name>.json. Loaded once and shared read-only by every Animator that uses it.
//
// JSON form:
//   { "parameters": [ { "name": "State", "type": "Int", "default": 0 },     Float|Int|Bool|Trigger
//                     { "name": "ChangeState", "type": "Trigger" }, ... ],
//     "defaultState": "Idle",                       the first state when missing
//     "clips": { "<clip name>": { clip, see AnimationClip.h }, ... },
//     "states": [ { "name": "Move", "clip": "Run",
//                   "speed": 1.0,                   playback rate (default 1)
//                   "speedParameter": "MoveSpeed"   a Float parameter multiplying it (optional)
//                 }, ... ],
//     "anyState": [ transition without "from", checked first, in order ],
//     "transitions": [ { "from": "Land", "to": "Idle",     "from" may list states: ["Land", "Hit"]
//                        "conditions": [ ["ChangeState"], ["State", "Equals", 1], ["Grounded", "IfNot"] ],
//                        "duration": 0.2,           cross-fade seconds (default 0.2)
//                        "exitTime": 0.9,           normalised time the source must reach (optional)
//                        "offset": 0,               normalised start time in the destination
//                        "canTransitionToSelf": false   any-state only: may re-enter the live state
//                      }, ... ] }
// Condition modes: If / IfNot (Bool, Trigger; "If" when left out), Greater / Less (Float, Int),
// Equals / NotEqual (Int). A transition fires when all its conditions hold (and its exit time
// is reached); the triggers it tested are then consumed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ContentReader.h"
#include "engine/anim/StringHash.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    int from = -1;  ///< -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.2f;  ///< seconds of cross-fade
    bool hasExitTime = false;
    float exitTime = 1.f;  ///< normalised time of the source state
    float offset = 0.f;    ///< normalised start time in the destination
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    int clip = -1;  ///< -1: rest pose
    float speed = 1.f;
    int speedParameter = -1;
    /// Indices into AnimatorController::transitions, in order.
    std::vector<int> transitions;
};

class AnimatorController {
public:
    std::string name;
    JointTable joints;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    /// Every transition; any-state ones are also listed in `anyState`.
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyState;
    int defaultState = 0;

    int FindState(int hash) const;
    int FindParameter(int hash) const;
    int FindClip(std::string_view clipName) const;

    /// Reads a controller; problems are logged naming `source` and the field (or handed to
    /// `sink`), and the bad part is left out. Never null; with no states at all it holds one
    /// empty "Rest" state.
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string source,
                                                        ContentReader::Sink sink = {});
    /// Reads content/<path>.json through the resource store, once per path; later calls share
    /// the same controller. Null when the file is missing or malformed (logged).
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    /// Forgets the controllers Load kept (tests, content reloads).
    static void ClearCache();
};

}  // namespace engine
