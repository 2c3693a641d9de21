#pragma once
// The process' settings store, reached from anywhere: the same operations as SettingsStore on
// one store kept in "<data directory>/settings.db" (opened on first use unless Open chose
// another file). While a store is open it is committed at the frame loop's Commit stage, so
// every frame's writes are saved together; the app also calls Commit() on focus loss and
// Close() on quit. Main thread only.
#include <string>
#include <string_view>

#include "engine/platform/SettingsStore.h"

namespace engine {

class Prefs {
public:
    /// File name of the store inside the data directory.
    static constexpr const char* kFileName = "settings.db";

    /// Opens the process' store at `path` (empty: the data directory's file), closing the one in
    /// use. False when no file can be used (the store then works in memory; logged).
    static bool Open(const std::string& path = {});
    /// Commits and closes the store; the next use opens the data directory's file again.
    static void Close();
    /// The store in use, opened on first use.
    static SettingsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// Saves the writes since the last commit now (focus loss, before a risky operation).
    static bool Commit();
    static const SettingsStore::Entries& AllEntries() { return Store().AllEntries(); }
};

}  // namespace engine
