#pragma once
// The player's key-value store: ints, floats and strings under string keys, kept in an SQLite
// file in WAL mode.
//
// Reads come from an in-memory map, so they see every write at once. Writes are remembered and
// saved together in one transaction by Commit(); the game commits once per frame (Prefs does it
// at the frame loop's Commit stage), on focus loss and on quit. A process killed at any moment
// keeps every committed batch whole and loses only the writes since the last Commit().
//
// Kinds: a key holds one kind of value at a time. Writing another kind under a key replaces the
// value and its kind; reading a key as a kind it does not hold returns the caller's default
// (an int key read with GetFloat gives the default, not the int converted).
//
// Damage: a file that SQLite cannot read as our store (garbage bytes, a truncated file, another
// kind of file) is moved aside to "<file>.corrupt-<timestamp>" with one error line, and play goes
// on with a fresh store. If no file can be used at all (a missing folder, a full disk) the store
// keeps working in memory for the session and says so in the log.
//
// Read-only: a store that can be read but not written (a read-only file or folder) is read, so
// play goes on with the stored progress; changes are kept in memory and the log says once that
// they cannot be saved (IsReadOnly()).
//
// Locks: a commit never waits for another process holding the write lock (the frame must not
// stall). The batch stays pending and is retried at the next commit; the log says once that the
// store is locked and once that saving works again. Nothing written meanwhile is lost once the
// lock is released. Open and Close (quit) wait for the lock at most kLockWaitMs.
//
// Keys are outside input: they only ever reach SQL as bound parameters. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One stored value; the alternative is the key's kind.
using SettingsValue = std::variant<int, float, std::string>;

class SettingsStore {
public:
    using Entries = std::map<std::string, SettingsValue, std::less<>>;

    SettingsStore() = default;
    /// Commits what is pending and closes the file.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (or creates) the store file at `path` and loads it; an open store is closed first.
    /// A damaged file is moved aside and a fresh one started. Returns false when no file can be
    /// used; the store then works in memory only.
    bool Open(const std::string& path);
    /// Commits pending writes and closes the file; the store is empty afterwards.
    void Close();
    /// Opens `path` only to look at it (--dump-prefs): nothing is created, moved or written. A
    /// missing file reads as empty. False, with `outError` set, when the file is damaged or cannot
    /// be read.
    bool OpenForInspection(const std::string& path, std::string& outError);
    /// A database file is open (false before Open, after Close and in memory-only mode).
    bool IsOpen() const { return db_ != nullptr; }
    /// The file was opened for reading only; changes stay in memory.
    bool IsReadOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, SettingsValue(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, SettingsValue(value)); }
    void SetString(std::string_view key, std::string_view value) {
        Set(key, SettingsValue(std::string(value)));
    }
    bool HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Saves every write since the last commit in one transaction. True when everything is
    /// saved. On failure the writes stay pending for the next Commit (logged once per run of
    /// failures); in memory-only mode there is nowhere to save, so this returns false.
    bool Commit();
    bool HasPendingWrites() const { return pendingDeleteAll_ || !pending_.empty(); }

    /// Every entry, ordered by key.
    const Entries& AllEntries() const { return entries_; }
    /// The entries as one JSON object (ints and floats as numbers, strings as strings).
    std::string DumpJson(int indent = 2) const;

    /// Longest wait for another process' write lock when opening and at Close, in milliseconds.
    static constexpr int kLockWaitMs = 2000;

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult OpenDatabase(const std::string& path, std::string& outError);
    OpenResult OpenReadOnly(const std::string& path, std::string& outError);
    OpenResult CheckIntegrity(std::string& outError);
    bool LoadEntries(std::string& outError, int& outCode);
    void CloseDatabase();
    bool PrepareStatements();
    bool Exec(const char* sql);
    /// Steps a prepared statement once and resets it; SQLite's result code.
    int Run(sqlite3_stmt* stmt);
    void Set(std::string_view key, SettingsValue value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string path_;
    Entries entries_;
    // Writes since the last commit: a value to save, or nothing for a deleted key.
    std::map<std::string, std::optional<SettingsValue>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    bool commitFailing_ = false;
    bool readOnly_ = false;
};

}  // namespace engine
