/*
 * Turns the command line into an AppOptions value, or into a one-line error, and holds the two
 * help texts. ParseArguments works in two passes: a loop reads the arguments left to right into
 * one options object, then a run of checks tests combinations of options, so those can be given in
 * any order. Numbers go through ParseNumber, which sets the permitted range at the place of use.
 * The first problem found ends parsing, and the half-filled options are dropped.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <limits>

#include "engine/core/WallClock.h"

namespace obby {

namespace {
// Reads the whole text as one number within min and max, both inclusive, and writes out only on
// success, so a default survives a refused value. T is deduced from out, min and max together, so
// all three need the same type.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Empty text or a number too big for T sets ec. For "12x" parsing stops at the x, so ptr falls
    // short of end and the text is refused instead of being read as 12.
    if (ec != std::errc() || ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

// Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x" fails on its empty second
// half. A bad height can leave w already written, which does no harm because the caller then
// discards the options.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w, 64, 16384) && ParseNumber(text.substr(x + 1), h, 64, 16384);
}
}  // namespace

const char* Usage() {
    return "usage: obby [--headless --frames N] [--scene NAME] [--data-dir DIR] [--content DIR] [--seed S]\n"
           "            [--digest-every N] [--replay FILE [--check]] [--record FILE]\n"
           "            [--clock 2026-01-01T09:00:00Z]\n"
           "            [--window WxH] [--fullscreen] [--screenshot FILE.png --frames N] [--dev]\n"
           "       obby --headless --autopilot [--world W] [--until-stage N] [--stage-budget S]\n"
           "       obby --validate [--content DIR]\n"
           "       obby --dump-prefs [--data-dir DIR]\n";
}

// Expects args without the program name, since the first element is already matched against the
// options. When an option is repeated, the later value replaces the earlier one.
ParseResult ParseArguments(const std::vector<std::string>& args) {
    AppOptions o;
    o.arguments = args;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as the option's value and moves i past it, so the loop
        // doesn't read it as an option. A next argument starting with "--" is refused: "--seed
        // --dev" reports a missing seed. A single dash does pass, so "--frames -5" gets as far as
        // ParseNumber, whose minimum of 1 refuses it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--validate") {
            o.validate = true;
        } else if (a == "--dump-prefs") {
            o.dumpPrefs = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--world") {
            // The upper bound is only a rough limit; the real number of worlds is checked once the
            // world list is loaded.
            if (!value(v) || !ParseNumber(v, o.autopilotWorld, 1, 1000))
                return fail("--world needs a world number from 1");
        } else if (a == "--until-stage") {
            if (!value(v) || !ParseNumber(v, o.autopilotUntilStage, 1, 100000))
                return fail("--until-stage needs a stage number from 1");
        } else if (a == "--stage-budget") {
            // Read as an int so that "1.5" is refused, then stored as the float the autopilot
            // compares with game time.
            int seconds = 0;
            if (!value(v) || !ParseNumber(v, seconds, 1, 100000))
                return fail("--stage-budget needs whole seconds above 0");
            o.autopilotStageBudget = static_cast<float>(seconds);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames, 1, std::numeric_limits<int>::max()))
                return fail("--frames needs a whole number of frames above 0");
        } else if (a == "--digest-every") {
            if (!value(v) || !ParseNumber(v, o.digestEvery, 1, std::numeric_limits<int>::max()))
                return fail("--digest-every needs a whole number of frames above 0");
        } else if (a == "--seed") {
            // The bounds are spelled as std::uint64_t to match o.seed. A minus sign isn't accepted
            // for an unsigned type, so "-1" fails and doesn't wrap round.
            if (!value(v) ||
                !ParseNumber(v, o.seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()))
                return fail("--seed needs a non-negative whole number");
            // Tells an explicit "--seed 1" from the default seed, which is also 1.
            o.seedGiven = true;
        } else if (a == "--scene") {
            // An empty argument counts as a value for the lambda, so it needs its own test here.
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
            // A scene is a name under content/scenes/, never a path.
            if (o.scene.find('/') != std::string::npos || o.scene.find('\\') != std::string::npos ||
                o.scene.find("..") != std::string::npos)
                return fail("--scene takes a scene name, not a path: " + o.scene);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a directory");
        } else if (a == "--content") {
            if (!value(o.contentDir)) return fail("--content needs a directory");
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return fail("--replay needs a file");
        } else if (a == "--record") {
            if (!value(o.recordFile)) return fail("--record needs a file");
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--clock") {
            // The time is parsed only to check it; the options keep the text.
            if (!value(o.clock) || !engine::WallClock::ParseUtc(o.clock))
                return fail("--clock needs a UTC time like 2026-01-01T09:00:00Z");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a .png file");
        } else if (a == "--window") {
            if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs a size like 720x1280");
        } else {
            return fail("unknown option: " + a);
        }
    }
    // From here on, an empty string or a 0 means "not given". That works for the numbers because
    // their parsers accept nothing below 1.
    if (o.check && (o.replayFile.empty() || !o.headless))
        return fail("--check needs --headless --replay FILE");
    if (o.autopilot && !o.headless) return fail("--autopilot runs headless: add --headless");
    if (!o.autopilot && o.autopilotUntilStage > 0) return fail("--until-stage goes with --autopilot");
    if (!o.autopilot && o.autopilotWorld > 0 && o.dataDir.empty())
        return fail("--world starts a fresh player in that world: give an empty --data-dir");
    // With frames at 0 a headless run has no window whose closing could end it. The modes listed
    // here are exempt from giving a frame count.
    if (o.headless && o.frames == 0 && !o.check && !o.autopilot && !o.validate && !o.dumpPrefs && !o.help)
        return fail("--headless needs --frames N");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs a window; drop --headless");
    if (!o.screenshot.empty() && o.frames == 0) return fail("--screenshot needs --frames N");
    return ParseResult{o, {}};
}

const char* Help() {
    return "obby: a 3D obstacle-course platformer.\n\n"
           "  --headless           no window and no sound device; fixed 60 Hz frames as fast as possible\n"
           "  --frames N           run N frames, then exit 0 (headless needs it)\n"
           "  --scene NAME         boot content/scenes/NAME.json instead of the default scene\n"
           "  --data-dir DIR       keep the settings store and the log in DIR\n"
           "  --content DIR        read content from DIR (default: $OBBY_CONTENT_DIR, else the source "
           "tree's)\n"
           "  --seed S             seed of the game's random source (same seed and input, same game)\n"
           "  --digest-every N     print \"digest frame=F value=HEX\" every N frames\n"
           "  --replay FILE        play input from a JSON-lines file instead of the keyboard\n"
           "  --check              with --headless --replay: compare the replay's digests, exit 1 at the\n"
           "                       first frame that differs\n"
           "  --record FILE        record live input (and state digests) to a JSON-lines file\n"
           "  --clock TIME         start the calendar clock at a UTC time like 2026-01-01T09:00:00Z\n"
           "                       (headless and replayed runs start at a fixed time without it)\n"
           "  --window WxH         window size (default portrait 720x1280)\n"
           "  --fullscreen         fill the screen\n"
           "  --screenshot FILE    write a PNG of the last frame and exit (needs --frames)\n"
           "  --validate           check every file under the content folder; exit 1 on errors\n"
           "  --dump-prefs         print the settings store as JSON (never changes it)\n"
           "  --dev                development keys (G: +10 coins, R: coins to 0, ...)\n"
           "  --help, -h           this text\n\n"
           "In a window: W A S D or the arrows move, Space jumps, the mouse drags the view, Escape quits.\n";
}

}  // namespace obby
