/*
 * Converts between lists of input events and JSON lines, in both directions. ParseLine checks one
 * line and emits its events in a fixed field order; WriteFrame packs a frame's events into lines
 * and starts a new one wherever that fixed order would change the result. Reader and writer each
 * track the mouse position in mouse_, because a button field holds only button numbers, so lines
 * have to be read back in the order they were written.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The order fields apply in within one line. The writer may move an event ahead of later ones in
// the same line only when the two do not affect each other (keys and the mouse, say); otherwise
// it starts a new line for the same frame.
enum Rank {
    // The values must match the order in which ParseLine reads its fields, since WriteFrame
    // compares them to know what the reader will apply first. kRankCount sizes the present array
    // and has to stay last.
    kFocus,
    kPause,
    kMouse,
    kDown,
    kMouseDown,
    kTouches,
    kWheel,
    kText,
    kMouseUp,
    kUp,
    kQuit,
    kRankCount
};

// Events in two different channels may swap places within a line, unless one of them is App.
enum class Channel { App, Keys, Pointer, Wheel };
Channel ChannelOf(int rank) {
    switch (rank) {
        case kDown:
        case kUp:
        case kText:
            return Channel::Keys;  // Backspace and Return add to the text
        case kMouse:
        case kMouseDown:
        case kTouches:
        case kMouseUp:
            return Channel::Pointer;  // the mouse stands in for a finger and back
        case kWheel:
            return Channel::Wheel;
        default:
            return Channel::App;  // focus loss releases everything; notices keep their order
    }
}
// True when the order of two ranks matters. kMouse and kDown are Pointer and Keys, so they may
// swap; kDown and kText are both Keys and may not; kFocus is App and may not swap with anything.
bool Interfere(int a, int b) {
    const Channel ca = ChannelOf(a), cb = ChannelOf(b);
    return ca == Channel::App || cb == Channel::App || ca == cb;
}

Rank RankOf(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::FocusChanged:
            return kFocus;
        case InputEventType::PauseChanged:
            return kPause;
        case InputEventType::MouseMove:
            return kMouse;
        case InputEventType::KeyDown:
            return kDown;
        case InputEventType::MouseDown:
            return kMouseDown;
        case InputEventType::TouchBegan:
        case InputEventType::TouchMoved:
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled:
            return kTouches;
        case InputEventType::MouseWheel:
            return kWheel;
        case InputEventType::Text:
            return kText;
        case InputEventType::MouseUp:
            return kMouseUp;
        case InputEventType::KeyUp:
            return kUp;
        case InputEventType::QuitRequested:
            return kQuit;
    }
    return kQuit;
}

// Call it for touch types only: whatever is not Began, Moved or Ended comes out as "Canceled".
const char* PhaseName(InputEventType t) {
    switch (t) {
        case InputEventType::TouchBegan:
            return "Began";
        case InputEventType::TouchMoved:
            return "Moved";
        case InputEventType::TouchEnded:
            return "Ended";
        default:
            return "Canceled";
    }
}

// The inverse of PhaseName. The match is exact, including case, and an unknown name makes
// ParseLine drop that touch.
std::optional<InputEventType> PhaseFromName(std::string_view name) {
    if (name == "Began") return InputEventType::TouchBegan;
    if (name == "Moved") return InputEventType::TouchMoved;
    if (name == "Ended") return InputEventType::TouchEnded;
    if (name == "Canceled") return InputEventType::TouchCanceled;
    return std::nullopt;
}

// The array and size tests come first because indexing a const Json past its end is undefined.
std::optional<Vec2> ReadPair(const Json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return Vec2(v[0].get<float>(), v[1].get<float>());
}

}  // namespace

namespace {
// Up to 80 bytes pass unchanged; a text of 100 bytes becomes its first 80 followed by "... (100
// bytes)".
std::string ShortForLog(std::string_view text) {
    constexpr size_t kMaxQuoted = 80;
    if (text.size() <= kMaxQuoted) return std::string(text);
    return std::string(text.substr(0, kMaxQuoted)) + "... (" + std::to_string(text.size()) + " bytes)";
}
}  // namespace

// A line that fails step 1 gives nothing at all, while a bad field in step 2 costs only that field
// or array entry. mouse_, fingers_ and lastFrame_ carry over to the next call.
std::optional<InputScriptLine> InputScriptReader::ParseLine(std::string_view text, int lineNumber) {
    // '\r' is in the set so that the empty lines of a CRLF file count as blank.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || text[first] == '#') return std::nullopt;

    // Step 1: the line must be a JSON object with a frame number not before the last one.
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Values from the file are quoted only in part: a huge key must not become a huge log line.
    auto fail = [&](std::string_view field, std::string_view what) {
        Log::Error("{}:{}: field \"{}\": {}", source_, lineNumber, ShortForLog(field), ShortForLog(what));
    };
    // With exceptions off, a syntax error comes back as a discarded value. Valid JSON that is not
    // an object, such as [1, 2], is refused here too.
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("{}:{}: not a JSON object", source_, lineNumber);
        return std::nullopt;
    }
    // contains goes first because looking up a missing key in a const Json is undefined. The field
    // checks in step 2 open with the same guard.
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<std::int64_t>() < 0) {
        fail("frame", "missing or not a non-negative integer");
        return std::nullopt;
    }
    InputScriptLine out;
    out.frame = j["frame"].get<std::int64_t>();
    // An equal frame passes, so one frame can span several lines. After frame 12, another 12 is
    // accepted and 11 is refused, with lastFrame_ staying at 12. It starts at -1, which lets frame
    // 0 through.
    if (out.frame < lastFrame_) {
        fail("frame", "goes back in time (frames must not decrease); line skipped");
        return std::nullopt;
    }
    lastFrame_ = out.frame;

    // Step 2: every field by name, each checked on its own.
    static const char* const kKnown[] = {"frame", "focus", "pause",   "mouse", "down", "mouseDown", "touches",
                                         "wheel", "text",  "mouseUp", "up",    "quit", "digest"};
    // Unknown names are only logged. A new field needs an entry in kKnown as well as code that
    // reads it, or it would be applied and still be reported as unknown.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kKnown), std::end(kKnown),
                         [&](const char* k) { return it.key() == k; }) == std::end(kKnown))
            fail(it.key(), "unknown field (ignored)");

    auto flag = [&](const char* field, InputEventType type) {
        if (!j.contains(field)) return;
        if (!j[field].is_boolean()) return fail(field, "expected true or false");
        out.events.push_back(InputEvent::Flag(type, j[field].get<bool>()));
    };
    auto keys = [&](const char* field, bool down) {
        if (!j.contains(field)) return;
        if (!j[field].is_array()) return fail(field, "expected an array of key names");
        for (const Json& k : j[field]) {
            const auto key = k.is_string() ? KeyCodeFromName(k.get<std::string>()) : std::nullopt;
            // "None" is an entry in the name table and therefore converts successfully, so it has
            // to be turned away separately. One bad name does not stop the rest of the array.
            if (!key || *key == KeyCode::None) {
                fail(field, "unknown key " + k.dump());
                continue;
            }
            out.events.push_back(down ? InputEvent::KeyDownEvent(*key) : InputEvent::KeyUpEvent(*key));
        }
    };
    auto buttons = [&](const char* field, InputEventType type) {
        if (!j.contains(field)) return;
        if (!j[field].is_array()) return fail(field, "expected an array of mouse button numbers 0..4");
        for (const Json& b : j[field]) {
            if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 4) {
                fail(field, "bad mouse button " + b.dump());
                continue;
            }
            // Uses the position left by this line's "mouse" field, or by an earlier line if it has
            // none.
            out.events.push_back(InputEvent::Mouse(type, b.get<int>(), mouse_));
        }
    };

    // From here on, the order of the calls sets the order of the events, whatever order the keys
    // have in the JSON. Moving a block means changing Rank with it.
    flag("focus", InputEventType::FocusChanged);
    flag("pause", InputEventType::PauseChanged);
    if (j.contains("mouse")) {
        if (auto p = ReadPair(j["mouse"])) {
            mouse_ = *p;
            out.events.push_back(InputEvent::Mouse(InputEventType::MouseMove, 0, mouse_));
        } else {
            fail("mouse", "expected [x, y] in screen pixels");
        }
    }
    keys("down", true);
    buttons("mouseDown", InputEventType::MouseDown);
    if (j.contains("touches")) {
        if (!j["touches"].is_array()) fail("touches", "expected an array of {id, phase, x, y}");
        // For a field that is not an array, the loop runs over an empty one, so the error above is
        // logged once and nothing else happens.
        for (const Json& t : j["touches"].is_array() ? j["touches"] : Json::array()) {
            InputEventType phase = InputEventType::TouchCanceled;
            bool phaseOk = false;
            if (t.is_object() && t.contains("phase") && t["phase"].is_string())
                if (auto p = PhaseFromName(t["phase"].get<std::string>())) {
                    phase = *p;
                    phaseOk = true;
                }
            if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer() || !phaseOk) {
                fail("touches",
                     "each touch needs an integer \"id\" and a \"phase\" of Began, Moved, Ended, Canceled: " +
                         t.dump());
                continue;
            }
            const std::int64_t id = t["id"].get<std::int64_t>();
            const bool hasXY = t.contains("x") && t["x"].is_number() && t.contains("y") && t["y"].is_number();
            const bool needsXY = phase == InputEventType::TouchBegan || phase == InputEventType::TouchMoved;
            if (needsXY && !hasXY) {
                fail("touches", "a Began or Moved touch needs numbers \"x\" and \"y\": " + t.dump());
                continue;
            }
            // Ended and Canceled may leave out the position and then use the finger's last one: a
            // touch that began at (100, 200) and ends without x and y ends at (100, 200).
            const Vec2 pos = hasXY ? Vec2(t["x"].get<float>(), t["y"].get<float>()) : fingers_[id];
            fingers_[id] = pos;
            out.events.push_back(InputEvent::TouchEvent(phase, id, pos));
        }
    }
    if (j.contains("wheel")) {
        // The wheel steps travel in the event's position member; mouse_ is not touched.
        if (auto p = ReadPair(j["wheel"]))
            out.events.push_back(InputEvent::Mouse(InputEventType::MouseWheel, 0, *p));
        else
            fail("wheel", "expected [x, y] wheel steps");
    }
    if (j.contains("text")) {
        if (j["text"].is_string())
            out.events.push_back(InputEvent::TextEvent(j["text"].get<std::string>()));
        else
            fail("text", "expected a string");
    }
    buttons("mouseUp", InputEventType::MouseUp);
    keys("up", false);
    // false is accepted and does nothing; a value that is not a boolean is logged.
    if (j.contains("quit")) {
        if (j["quit"] == true)
            out.events.push_back(InputEvent{InputEventType::QuitRequested});
        else if (!j["quit"].is_boolean())
            fail("quit", "expected true");
    }
    // The digest goes beside the events, not among them, so a line with only a digest returns an
    // empty event list.
    if (j.contains("digest")) {
        if (j["digest"].is_string())
            out.digest = j["digest"].get<std::string>();
        else
            fail("digest", "expected a string");
    }
    return out;
}

// Builds one line at a time and moves it to out when it is complete. Pressing, releasing and
// pressing A again in frame 5 gives two lines: the first has A in "down" and "up", the second has
// A in "down", because a single line would apply both presses before the release.
std::string InputScriptWriter::WriteFrame(std::int64_t frame, const std::vector<InputEvent>& events) {
    std::string out;
    OrderedJson line;
    bool present[kRankCount] = {};
    auto flush = [&] {
        // The frame number is one entry, so only a size above 1 means there is input to write.
        // This also makes a frame without events return an empty string. The replace handler puts
        // U+FFFD in place of invalid UTF-8, where dump would otherwise throw.
        if (line.size() > 1)
            out += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        line = OrderedJson::object();
        // OrderedJson keeps insertion order, so the frame number comes first in the line.
        line["frame"] = frame;
        std::fill(std::begin(present), std::end(present), false);
    };
    flush();

    auto append = [&](const char* field, OrderedJson value) {
        if (!line.contains(field)) line[field] = OrderedJson::array();
        line[field].push_back(std::move(value));
    };
    // Has to run before the event's field is written, because it may finish the current line and
    // start another. It splits when a single-value field is already taken, or when the line holds
    // a later rank that interferes with this one.
    auto startRank = [&](const InputEvent& e, bool singleValue, const char* field) {
        const int r = RankOf(e);
        // Focus lost and regained within one frame needs two lines, as the second value would
        // overwrite the first.
        bool mustSplit = singleValue && line.contains(field);
        for (int later = r + 1; later < kRankCount && !mustSplit; ++later)
            mustSplit = present[later] && Interfere(r, later);
        if (mustSplit) flush();
        // Set after the possible flush, which clears the whole array.
        present[r] = true;
    };

    for (const InputEvent& e : events) {
        // A button applies at the mouse position the reader knows, so move the mouse there first.
        const bool button = e.type == InputEventType::MouseDown || e.type == InputEventType::MouseUp;
        // The added move can itself force a split. A press at (10, 10) and a release at (20, 20)
        // become one line with the first position and "mouseDown", then one with the second
        // position and "mouseUp"; in a single line, the later position would also apply to the
        // press.
        if (button && e.position != mouse_) {
            InputEvent move = InputEvent::Mouse(InputEventType::MouseMove, 0, e.position);
            startRank(move, false, "mouse");
            line["mouse"] = {move.position.x, move.position.y};
            mouse_ = e.position;
        }
        switch (e.type) {
            case InputEventType::FocusChanged:
                startRank(e, true, "focus");
                line["focus"] = e.flag;
                break;
            case InputEventType::PauseChanged:
                startRank(e, true, "pause");
                line["pause"] = e.flag;
                break;
            case InputEventType::MouseMove:
                startRank(e, false, "mouse");  // later moves in the same line replace earlier ones
                line["mouse"] = {e.position.x, e.position.y};
                mouse_ = e.position;
                break;
            case InputEventType::KeyDown:
                startRank(e, false, "down");
                append("down", std::string(KeyCodeName(e.key)));
                break;
            case InputEventType::KeyUp:
                startRank(e, false, "up");
                append("up", std::string(KeyCodeName(e.key)));
                break;
            case InputEventType::MouseDown:
                startRank(e, false, "mouseDown");
                append("mouseDown", e.button);
                break;
            case InputEventType::MouseUp:
                startRank(e, false, "mouseUp");
                append("mouseUp", e.button);
                break;
            case InputEventType::TouchBegan:
            case InputEventType::TouchMoved:
            case InputEventType::TouchEnded:
            case InputEventType::TouchCanceled: {
                startRank(e, false, "touches");
                OrderedJson t;
                t["id"] = e.finger;
                t["phase"] = PhaseName(e.type);
                t["x"] = e.position.x;
                t["y"] = e.position.y;
                append("touches", std::move(t));
                break;
            }
            case InputEventType::MouseWheel: {
                startRank(e, false, "wheel");
                // Wheel events that share a line are added up: (0, 1) and (0, 2) are written as
                // [0, 3] and read back as one event.
                Vec2 sum = e.position;
                if (line.contains("wheel"))
                    sum += Vec2(line["wheel"][0].get<float>(), line["wheel"][1].get<float>());
                line["wheel"] = {sum.x, sum.y};
                break;
            }
            case InputEventType::Text:
                startRank(e, false, "text");
                // Text is joined in the same way, "a" and "b" becoming "ab". A Backspace press
                // between them starts a new line, since "down" is applied before "text".
                line["text"] =
                    (line.contains("text") ? line["text"].get<std::string>() : std::string()) + e.text;
                break;
            case InputEventType::QuitRequested:
                startRank(e, true, "quit");
                line["quit"] = true;
                break;
        }
    }
    // The last line is still in progress when the loop ends.
    flush();
    return out;
}

}  // namespace engine
