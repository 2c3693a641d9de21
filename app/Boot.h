#pragma once
// What every run of the game does before its first frame and after its last: data directory,
// log file, settings store, content root, type registration, random seed, the first scene.
#include <string>

#include "app/AppOptions.h"

namespace obby {

struct BootResult {
    bool ok = false;
    std::string error;  // one line when !ok
};

/// Registers every engine, toolkit and game type with the component registry (once).
void RegisterAllTypes();
/// Resolves the content directory: --content, $OBBY_CONTENT_DIR, or the source tree's.
std::string ResolveContentDir(const AppOptions& options);
/// Data directory, log file and settings store only (enough for --dump-prefs).
BootResult OpenDataDirectory(const AppOptions& options);
/// Prepares everything and loads the scene named by the options (or the default one).
BootResult Boot(const AppOptions& options);
/// Once per run, after the display is known (the window's, or headless the null display's) and
/// before the first frame, so before any component starts: the toolkit's start-up routine
/// (frame rate from the display's refresh rate, screen never sleeps, first start of the day).
void StartToolkit();
/// Sets the calendar clock for the run (Boot does it): --clock, or a fixed instant in headless
/// and replayed runs, or the device's time rounded to the second when recording, else real time.
void StartClock(const AppOptions& options);
/// Commits and closes what Boot opened.
void Shutdown();

/// The scene `obby` boots without --scene.
inline constexpr const char* kDefaultScene = "main";
/// Headless and replay runs: a web answer (or failure) reaches the game this many frames after
/// its request (0.1 s of game time), however fast it really came.
inline constexpr int kWebAnswerFrames = 6;
/// Where the calendar clock starts in headless and replayed runs without --clock.
inline constexpr const char* kDefaultClock = "2026-01-01T09:00:00Z";

}  // namespace obby
