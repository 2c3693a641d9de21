/*
 * Builds an animator controller from JSON and shares loaded ones by path. A parser appends
 * parameters, clips, states and transitions to the controller, turning the names they use for one
 * another into indices, so whatever is referred to must be read first. Faulty entries are reported
 * through the ContentReader and then dropped or given a fallback, so FromJson still returns a
 * controller with at least one state. Load adds the resource store and a cache on top, and returns
 * null when there is no document or no parsed JSON.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

// Compares hashes alone, so two names with the same hash count as one state. Returns the first
// match, or -1. The parser also uses it to find duplicates while the list is still growing.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Clips carry no hash here and are matched by their full name, including case.
int AnimatorController::FindClip(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

namespace {

// Names must match exactly, including case. On false, out keeps its earlier value.
bool ParseParameterType(const std::string& s, AnimatorParameterType& out) {
    if (s == "Float")
        out = AnimatorParameterType::Float;
    else if (s == "Int")
        out = AnimatorParameterType::Int;
    else if (s == "Bool")
        out = AnimatorParameterType::Bool;
    else if (s == "Trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "If")
        out = AnimatorConditionMode::If;
    else if (s == "IfNot")
        out = AnimatorConditionMode::IfNot;
    else if (s == "Greater")
        out = AnimatorConditionMode::Greater;
    else if (s == "Less")
        out = AnimatorConditionMode::Less;
    else if (s == "Equals")
        out = AnimatorConditionMode::Equals;
    else if (s == "NotEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Which modes make sense for which parameter kinds.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            // A Bool can be tested both ways, a Trigger only for being set.
            return type == AnimatorParameterType::Bool ||
                   (type == AnimatorParameterType::Trigger && mode == AnimatorConditionMode::If);
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            // Equality is limited to Int. A Float has to be compared with Greater or Less.
            return type == AnimatorParameterType::Int;
    }
    return false;
}

// Fills the controller it is given, and keeps references to it and to the reader, so both must
// outlive it. Call Parameters and Clips before States, and States before Transitions, as each
// looks names up in what is already there.
class ControllerParser {
public:
    ControllerParser(AnimatorController& c, ContentReader& r) : c_(c), r_(r) {}

    void Parameters(const Json& list) {
        // Error returns nothing, so returning its result reports and leaves in one statement.
        if (!list.is_array()) return r_.Error("parameters", "", "expected a list of { \"name\", \"type\" }");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& p = list[i];
            const std::string at = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object()) {
                r_.Error(at, "", "expected { \"name\", \"type\", \"default\" }");
                continue;
            }
            AnimatorParameter param;
            param.name = r_.ReadString(p, at, "name", "");
            if (param.name.empty()) {
                r_.Error(at, "name", "missing parameter name");
                continue;
            }
            param.hash = AnimatorNameHash(param.name);
            // The first declaration wins. The test compares hashes, so a different name with an
            // equal hash is refused as well.
            if (c_.FindParameter(param.hash) >= 0) {
                r_.Error(at, "name", "parameter \"" + param.name + "\" is declared twice");
                continue;
            }
            if (!ParseParameterType(r_.ReadString(p, at, "type", ""), param.type)) {
                r_.Error(at, "type", "expected Float, Int, Bool or Trigger");
                continue;
            }
            switch (param.type) {
                case AnimatorParameterType::Float:
                    param.defaultFloat = r_.ReadFloat(p, at, "default", 0.f);
                    break;
                case AnimatorParameterType::Int:
                    param.defaultInt = r_.ReadInt(p, at, "default", 0);
                    break;
                case AnimatorParameterType::Bool:
                    param.defaultBool = r_.ReadBool(p, at, "default", false);
                    break;
                case AnimatorParameterType::Trigger:
                    // Triggers have no default: a "default" field given for one is not read.
                    break;
            }
            // Skipped entries leave no gap. If parameters[1] is dropped, parameters[2] gets index
            // 1, so positions in the file are not indices.
            c_.parameters.push_back(std::move(param));
        }
    }

    void Clips(const Json& obj) {
        if (!obj.is_object()) return r_.Error("clips", "", "expected an object of clip name to clip");
        // The clips share one joint table, so a joint name has the same index in each of them.
        // Animator::Bind walks that table to find the joints.
        for (auto& [clipName, clipJson] : obj.items())
            c_.clips.push_back(
                AnimationClip::FromJson(clipJson, clipName, "clips." + clipName, c_.joints, r_));
    }

    void States(const Json& list) {
        if (!list.is_array()) return r_.Error("states", "", "expected a list of states");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& s = list[i];
            const std::string at = "states[" + std::to_string(i) + "]";
            if (!s.is_object()) {
                r_.Error(at, "", "expected { \"name\", \"clip\" }");
                continue;
            }
            AnimatorState state;
            state.name = r_.ReadString(s, at, "name", "");
            if (state.name.empty()) {
                r_.Error(at, "name", "missing state name");
                continue;
            }
            state.hash = AnimatorNameHash(state.name);
            // As with parameters, the first state of a name is kept and later ones are dropped.
            if (c_.FindState(state.hash) >= 0) {
                r_.Error(at, "name", "state \"" + state.name + "\" is declared twice");
                continue;
            }
            const std::string clip = r_.ReadString(s, at, "clip", "");
            // A state may leave out its clip without a report. A clip name that is not found is
            // reported, but the state is kept so that transitions to it still resolve.
            if (!clip.empty()) {
                state.clip = c_.FindClip(clip);
                if (state.clip < 0)
                    r_.Error(at, "clip", "no clip named \"" + clip + "\" (the state holds the rest pose)");
            }
            state.speed = r_.ReadFloat(s, at, "speed", 1.f);
            const std::string speedParam = r_.ReadString(s, at, "speedParameter", "");
            if (!speedParam.empty()) {
                state.speedParameter = c_.FindParameter(AnimatorNameHash(speedParam));
                if (state.speedParameter < 0 ||
                    c_.parameters[static_cast<size_t>(state.speedParameter)].type !=
                        AnimatorParameterType::Float) {
                    r_.Error(at, "speedParameter", "no Float parameter named \"" + speedParam + "\"");
                    // The lookup may have found a parameter of another type. Its index must not
                    // remain, or it would be taken for a Float.
                    state.speedParameter = -1;
                }
            }
            c_.states.push_back(std::move(state));
        }
    }

    // Transitions are stored in one list, while states and anyState hold indices into it in the
    // order of the file. An any-state transition is stored once, with from left at -1.
    void Transitions(const Json& list, bool anyState) {
        const char* field = anyState ? "anyState" : "transitions";
        if (!list.is_array()) return r_.Error(field, "", "expected a list of transitions");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
            AnimatorTransition t;
            if (!Transition(list[i], at, anyState, t)) continue;
            if (anyState) {
                // The size before the push is the index the new transition will get.
                c_.anyState.push_back(static_cast<int>(c_.transitions.size()));
                c_.transitions.push_back(std::move(t));
                continue;
            }
            // "from" may list several states: one transition each.
            for (int from : Sources(list[i], at)) {
                // Each source needs its own entry because from differs. With 5 transitions stored,
                // "from": ["Idle", "Run"] adds entries 5 and 6: Idle lists 5 and Run lists 6.
                AnimatorTransition copy = t;
                copy.from = from;
                c_.states[static_cast<size_t>(from)].transitions.push_back(
                    static_cast<int>(c_.transitions.size()));
                c_.transitions.push_back(std::move(copy));
            }
        }
    }

private:
    // Relies on Transition having accepted "from" as a string or a non-empty list. Unknown names
    // in a list are reported and left out, while the other sources still get their transition. A
    // name listed twice gives two transitions.
    std::vector<int> Sources(const Json& j, const std::string& at) {
        std::vector<int> out;
        const Json& from = j["from"];
        if (from.is_string()) {
            out.push_back(StateByName(j, at, "from"));
        } else {
            for (size_t k = 0; k < from.size(); ++k) {
                const int s =
                    from[k].is_string() ? c_.FindState(AnimatorNameHash(from[k].get<std::string>())) : -1;
                if (s < 0)
                    r_.Error(at, "from[" + std::to_string(k) + "]", "no such state");
                else
                    out.push_back(s);
            }
        }
        // Only the single-name branch can add a -1. The caller uses the results as indices, so
        // none may get through.
        std::erase(out, -1);
        return out;
    }

    // Reports a missing or unknown name itself, so callers just test for a negative result.
    int StateByName(const Json& obj, const std::string& at, const char* field) {
        const std::string name = r_.ReadString(obj, at, field, "");
        if (name.empty()) {
            r_.Error(at, field, "missing state name");
            return -1;
        }
        const int s = c_.FindState(AnimatorNameHash(name));
        if (s < 0) r_.Error(at, field, "no state named \"" + name + "\"");
        return s;
    }

    // Accepts one to three elements: ["grounded"] means the same as ["grounded", "If"], and
    // ["speed", "Greater", 0.1] adds a threshold. A third element after If or IfNot is ignored.
    bool Condition(const Json& c, const std::string& at, AnimatorCondition& out) {
        if (!c.is_array() || c.empty() || c.size() > 3 || !c[0].is_string()) {
            r_.Error(at, "", "expected [parameter, mode, threshold]");
            return false;
        }
        const std::string name = c[0].get<std::string>();
        out.parameter = c_.FindParameter(AnimatorNameHash(name));
        if (out.parameter < 0) {
            r_.Error(at, "", "no parameter named \"" + name + "\"");
            return false;
        }
        // This default also goes through ModeFits below, so a lone name works for a Bool or a
        // Trigger, while a Float or an Int is refused for want of a mode.
        out.mode = AnimatorConditionMode::If;
        if (c.size() >= 2 && (!c[1].is_string() || !ParseMode(c[1].get<std::string>(), out.mode))) {
            r_.Error(at, "", "mode must be If, IfNot, Greater, Less, Equals or NotEqual");
            return false;
        }
        const AnimatorParameterType type = c_.parameters[static_cast<size_t>(out.parameter)].type;
        if (!ModeFits(out.mode, type)) {
            r_.Error(at, "", "that mode does not apply to parameter \"" + name + "\"");
            return false;
        }
        const bool needsThreshold =
            out.mode != AnimatorConditionMode::If && out.mode != AnimatorConditionMode::IfNot;
        if (needsThreshold) {
            // The value is tested as a float, so a number too large for one, which becomes
            // infinity, is refused too.
            if (c.size() != 3 || !c[2].is_number() || !std::isfinite(c[2].get<float>())) {
                r_.Error(at, "", "mode needs a number threshold");
                return false;
            }
            out.threshold = c[2].get<float>();
        }
        return true;
    }

    // Fills in a transition except for its source. False means it has been reported and must be
    // dropped, whatever t holds by then.
    bool Transition(const Json& j, const std::string& at, bool anyState, AnimatorTransition& t) {
        if (!j.is_object()) {
            r_.Error(at, "", "expected a transition object");
            return false;
        }
        t.from = -1;
        if (!anyState) {
            auto from = j.find("from");
            // An empty list is not accepted, since it would give a transition that starts nowhere.
            const bool list = from != j.end() && from->is_array() && !from->empty();
            if (!list && (from == j.end() || !from->is_string())) {
                r_.Error(at, "from", "expected a state name or a list of them");
                return false;
            }
            // A single unknown source drops the transition here. The names in a list are checked
            // later in Sources, so one bad name does not cost the others theirs.
            if (!list && StateByName(j, at, "from") < 0) return false;
        }
        t.to = StateByName(j, at, "to");
        if (t.to < 0) return false;
        t.duration = r_.ReadFloat(j, at, "duration", 0.2f);
        if (t.duration < 0.f) {
            r_.Error(at, "duration", "must not be negative (using 0)");
            // A negative duration is mended and the transition kept, unlike the faults that return
            // false.
            t.duration = 0.f;
        }
        // The field's presence is what counts, not its value, so an exitTime of 0 still sets the
        // flag.
        t.hasExitTime = j.contains("exitTime");
        t.exitTime = r_.ReadFloat(j, at, "exitTime", 1.f);
        t.offset = r_.ReadFloat(j, at, "offset", 0.f);
        t.canTransitionToSelf = r_.ReadBool(j, at, "canTransitionToSelf", false);
        if (auto it = j.find("conditions"); it != j.end()) {
            if (!it->is_array()) {
                r_.Error(at, "conditions", "expected a list of conditions");
                return false;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                AnimatorCondition cond;
                // One bad condition drops the whole transition: firing on fewer conditions than
                // written would be worse than not firing.
                if (!Condition((*it)[i], at + ".conditions[" + std::to_string(i) + "]", cond)) return false;
                t.conditions.push_back(cond);
            }
        }
        // Tested after the conditions are read, so an empty "conditions" list is treated like a
        // missing one and passes only with an exitTime.
        if (t.conditions.empty() && !t.hasExitTime) {
            r_.Error(at, "conditions",
                     "a transition needs conditions or an exitTime (it would fire every frame)");
            return false;
        }
        return true;
    }

    AnimatorController& c_;
    ContentReader& r_;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string source,
                                                                 ContentReader::Sink sink) {
    auto c = std::make_shared<AnimatorController>();
    // Copied before the next line moves source into the reader.
    c->name = source;
    ContentReader reader(std::move(source), std::move(sink));
    if (!json.is_object()) {
        // Carries on after the report, so even a root of the wrong kind ends up as a controller
        // with the fallback state.
        reader.Error("(root)", "", "expected a controller object");
    } else {
        ControllerParser parser(*c, reader);
        // Parameters and clips first: states and transitions refer to them.
        if (auto it = json.find("parameters"); it != json.end()) parser.Parameters(*it);
        if (auto it = json.find("clips"); it != json.end()) parser.Clips(*it);
        if (auto it = json.find("states"); it != json.end()) parser.States(*it);
        if (auto it = json.find("anyState"); it != json.end()) parser.Transitions(*it, true);
        if (auto it = json.find("transitions"); it != json.end()) parser.Transitions(*it, false);
        // Catches misspelt sections, which the lookups above pass over in silence. "type" is
        // accepted here although nothing in this function reads it.
        for (auto& [key, value] : json.items()) {
            static const char* known[] = {"type",     "parameters",  "clips",       "states",
                                          "anyState", "transitions", "defaultState"};
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) reader.Error("(root)", key, "unknown field");
        }
    }
    // Animator::currentStateHash indexes states without a check, so the list must not stay empty.
    // This also happens when each state in the file was refused.
    if (c->states.empty()) {
        reader.Error("states", "", "no states (the animator holds the rest pose)");
        AnimatorState rest;
        rest.name = "Rest";
        rest.hash = AnimatorNameHash(rest.name);
        c->states.push_back(rest);
    }
    // Comes after the fallback state is added, so there is a first state to use when the name is
    // not found. The root is tested again because the earlier branch does not return.
    if (json.is_object() && json.contains("defaultState")) {
        const std::string name = reader.ReadString(json, "(root)", "defaultState", "");
        const int s = c->FindState(AnimatorNameHash(name));
        if (s < 0)
            reader.Error("(root)", "defaultState", "no state named \"" + name + "\" (using the first state)");
        else
            c->defaultState = s;
    }
    return c;
}

namespace {
// Built on first use. The map has no lock, so Load and ClearCache must not run at the same time on
// different threads.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    auto& cache = Cache();
    // The path is compared as written, so two spellings of one resource give two controllers.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    ResourceStore& store = Resources::store();
    std::shared_ptr<const ContentDocument> doc = store.ReadDocument(path);
    if (!doc) {
        Log::Error("{}: no such animator controller", store.DisplayName(path));
        // Failures are not cached, so a later call with the same path tries again.
        return nullptr;
    }
    if (!doc->json) return nullptr;  // malformed: the store reports it
    std::shared_ptr<const AnimatorController> c = FromJson(*doc->json, doc->displayName);
    // A controller read with reported faults is cached as well, so its messages appear once and
    // not at each Load.
    cache.emplace(path, c);
    return c;
}

// Drops the cache's own references only. Animators keep the controllers they hold, and a later
// Load of the same path builds a separate one.
void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace engine
