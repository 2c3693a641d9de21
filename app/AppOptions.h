#pragma once
// The command line of `obby`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace obby {

struct AppOptions {
    bool headless = false;
    /// Frames to simulate before exiting; 0 runs until the window closes (headless needs N).
    int frames = 0;
    /// Scene under content/scenes/ to boot (without ".json").
    std::string scene;
    std::string dataDir;
    std::string contentDir;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    /// Print a state digest every N frames (0: never).
    int digestEvery = 0;
    /// Replay input from this JSON-lines file.
    std::string replayFile;
    /// Record live input to this JSON-lines file (with the clock, seed and scene in its header
    /// and a state digest every --digest-every frames, 60 if not given).
    std::string recordFile;
    /// With --replay: play it and compare the state with the digests it was recorded with;
    /// exit 1 at the first frame that differs. Runs to the last digest unless --frames is given.
    bool check = false;
    /// The calendar clock's start ("2026-01-01T09:00:00Z"); empty: the replay's header, else
    /// a fixed instant in headless runs and the device's clock in windowed play.
    std::string clock;
    int windowWidth = 720;
    int windowHeight = 1280;
    bool fullscreen = false;
    /// Write the image of the last frame (--frames N) to this PNG and exit.
    std::string screenshot;
    bool validate = false;
    /// Development switch: the development keys (coins, vehicles, sky, view, time scale) act.
    /// Off by default, so a player's key presses never change their game.
    bool dev = false;
    bool dumpPrefs = false;
    /// Play the game by its route hints (headless, from a fresh data directory).
    bool autopilot = false;
    /// Autopilot: only this world (1-based; 0: every world from the first). Without the
    /// autopilot (a replay of one world): a fresh player starts in this world.
    int autopilotWorld = 0;
    /// Autopilot: stop after this stage (global, 1-based; 0: the last planned one).
    int autopilotUntilStage = 0;
    /// Autopilot: game seconds a stage may take.
    float autopilotStageBudget = 120.f;
    bool help = false;
    /// The command line as given (for the log's run header).
    std::vector<std::string> arguments;
};

struct ParseResult {
    std::optional<AppOptions> options;
    /// One line saying what was wrong (empty on success).
    std::string error;
};

ParseResult ParseArguments(const std::vector<std::string>& args);
const char* Usage();
/// --help: the usage and one line per option.
const char* Help();

}  // namespace obby
