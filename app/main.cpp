// obby: a 3D obstacle-course platformer. Parses the command line, boots the content and runs
// the frame loop in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "app/Boot.h"
#include "app/HeadlessRun.h"
#include "app/ReplayFile.h"
#include "app/WindowedRun.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Resources.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"

namespace {
/// Somewhere to open a window: an X or Wayland display, or a video driver named explicitly
/// (SDL_VIDEODRIVER=offscreen draws without one).
bool HasDisplay() {
    // A variable that is set but empty counts as missing, so an empty DISPLAY falls through to the
    // next name. The first non-empty one is enough; no connection is tried here.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}
}  // namespace

// The exit status is 2 for a bad command line or a refused world start, 1 for the other failures
// main detects itself, and otherwise 0 or whatever the chosen run returns. Branch order matters:
// help, validation and the prefs dump return before the display check, so they work on a machine
// without a display.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const obby::ParseResult parsed = obby::ParseArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "obby: %s\n%s", parsed.error.c_str(), obby::Usage());
        return 2;
    }
    obby::AppOptions options = *parsed.options;
    if (options.help) {
        std::fputs(obby::Usage(), stdout);
        std::fputs("\n", stdout);
        std::fputs(obby::Help(), stdout);
        return 0;
    }

    if (options.validate) {
        // This branch returns without calling Boot, so it registers the types and sets the content
        // root itself.
        obby::RegisterAllTypes();
        const std::string content = obby::ResolveContentDir(options);
        engine::Resources::SetContentRoot(content);
        const int errors = engine::ContentValidator::Run(content);
        std::printf("%s: %d error%s\n", content.c_str(), errors, errors == 1 ? "" : "s");
        // The count is folded to 0 or 1 because POSIX keeps just the low eight bits of an exit
        // status: 256 errors returned directly would read as success.
        return errors == 0 ? 0 : 1;
    }
    if (options.dumpPrefs) {
        // A diagnostic: the store is only looked at, never created, repaired or moved aside.
        const std::string dir =
            options.dataDir.empty() ? engine::DataDirectory::DefaultPath() : options.dataDir;
        const std::string path = dir + "/" + engine::Prefs::kFileName;
        engine::SettingsStore store;
        std::string error;
        if (!store.OpenForInspection(path, error)) {
            std::fprintf(stderr, "obby: settings store %s cannot be read (%s)\n", path.c_str(),
                         error.c_str());
            return 1;
        }
        std::printf("%s\n", store.DumpJson().c_str());
        return 0;
    }

    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr,
                     "obby: no display found (DISPLAY and WAYLAND_DISPLAY are not set); run headless with "
                     "--headless --frames N, or set SDL_VIDEODRIVER to pick a video driver\n");
        return 1;
    }

    // Returns ahead of the replay, Boot and Shutdown steps below, so main applies none of them to
    // an autopilot run.
    if (options.autopilot) return obby::RunAutopilotFromFreshData(options);
    // A world number of 0 means none was asked for. The directory is tested before Boot, while
    // main has not yet started the game on it.
    if (options.autopilotWorld > 0 && !obby::IsFreshDataDirectory(options.dataDir)) {
        std::fprintf(stderr, "obby: --world starts a fresh player; %s is not empty\n",
                     options.dataDir.c_str());
        return 2;
    }

    // A replay brings the clock, seed and scene it was recorded with (and its digests, for --check).
    obby::ReplayInfo replay;
    if (!options.replayFile.empty()) {
        std::string error;
        auto info = obby::ReadReplayInfo(options.replayFile, error);
        if (!info) {
            std::fprintf(stderr, "obby: %s\n", error.c_str());
            return 1;
        }
        replay = std::move(*info);
        // Must precede Boot, which is given these options; this is also why options is a mutable
        // copy of the parsed ones.
        obby::ApplyReplayInfo(replay, options);
        if (options.check && replay.digests.empty()) {
            std::fprintf(stderr, "obby: %s has no digests to check (record it with --record)\n",
                         options.replayFile.c_str());
            return 1;
        }
    }

    const obby::BootResult boot = obby::Boot(options);
    if (!boot.ok) {
        std::fprintf(stderr, "obby: %s\n%s", boot.error.c_str(), obby::Usage());
        // Shutdown follows a failed boot too, as it does every exit from here on.
        obby::Shutdown();
        return 1;
    }
    if (options.autopilotWorld > 0) {
        std::string error;
        if (!obby::StartAtWorld(options.autopilotWorld, error)) {
            std::fprintf(stderr, "obby: %s\n", error.c_str());
            obby::Shutdown();
            return 2;
        }
    }
    int code = 0;
    if (options.headless) {
        code = obby::RunHeadless(options, replay);
    } else {
        // A windowed run gets the options alone, without the replay info and its digests.
        code = obby::RunWindowed(options);
    }
    obby::Shutdown();
    return code;
}
