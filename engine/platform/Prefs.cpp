/*
 * Owns the one settings store behind the static calls and ties its saving to the frame loop. Store
 * opens it on first use, and Open can switch it to another file later. The opened flag is set even
 * when no file could be used, so a failed open is not retried on each access.
 */
#include "engine/platform/Prefs.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

namespace {
struct PrefsState {
    SettingsStore store;
    bool opened = false;  // Open ran (the store may still be memory-only)
    Connection frameCommit;
};
PrefsState& State() {
    static PrefsState state;
    return state;
}
}  // namespace

bool Prefs::Open(const std::string& path) {
    PrefsState& s = State();
    bool ok = false;
    if (!path.empty()) {
        ok = s.store.Open(path);
    } else if (const std::string& dir = DataDirectory::Path(); !dir.empty()) {
        ok = s.store.Open(dir + "/" + kFileName);
    } else {
        // No data directory (already logged): keep settings in memory, never beside the binary.
        s.store.Close();
        Log::Error("settings are kept in memory for this session: there is no data directory");
    }
    s.opened = true;
    if (!s.frameCommit.IsConnected())
        s.frameCommit = FrameLoop::Get().AddSystem(LoopStage::Commit, [] { State().store.Commit(); });
    return ok;
}

void Prefs::Close() {
    PrefsState& s = State();
    // Disconnected first, so the frame loop no longer commits to a store that is closing.
    s.frameCommit.Disconnect();
    s.store.Close();
    s.opened = false;
}

SettingsStore& Prefs::Store() {
    PrefsState& s = State();
    if (!s.opened) Open();
    return s.store;
}

bool Prefs::Commit() {
    return Store().Commit();
}

}  // namespace engine
