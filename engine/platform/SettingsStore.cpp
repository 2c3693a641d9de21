#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The stored kind is the value's alternative in SettingsValue.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, SettingsValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, SettingsValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindString, SettingsValue>, std::string>);

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"  // no declared type: SQLite keeps each value's own storage class
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

/// SQLite's "busy" codes: another connection holds a lock we need.
bool IsLockCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// "file:<path>?<query>" for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* const kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

/// Longest integrity-check verdict quoted in the log, in characters.
constexpr size_t kMaxVerdictChars = 160;

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    // SQLITE_ERROR on our own fixed statements means the file holds some other schema.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

/// Moves a damaged store (and its write-ahead log) out of the way; the new name, or empty.
std::string MoveAside(const std::string& path, std::string& outError) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".corrupt-" + UtcTimestamp();
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path + ".corrupt-" + UtcTimestamp() + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        outError = ec.message();
        return {};
    }
    // A log left beside the old file must not be replayed into the fresh one; keeping it next to
    // the moved file lets SQLite open the pair for a post-mortem.
    for (const char* suffix : {"-wal", "-journal"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    fs::remove(path + "-shm", ec);
    return aside;
}

}  // namespace

SettingsStore::~SettingsStore() {
    Close();
}

bool SettingsStore::Open(const std::string& path) {
    Close();
    path_ = path;

    std::string error;
    OpenResult result = OpenDatabase(path, error);
    if (result == OpenResult::Damaged) {
        CloseDatabase();
        entries_.clear();
        std::string moveError;
        const std::string aside = MoveAside(path, moveError);
        if (aside.empty()) {
            Log::Error(
                "settings store '{}' is damaged ({}) and cannot be moved aside ({}); settings are kept in "
                "memory for this session",
                path, error, moveError);
            return false;
        }
        Log::Error("settings store '{}' is damaged ({}); moved it to '{}' and starting with fresh settings",
                   path, error, aside);
        result = OpenDatabase(path, error);
    }
    if (result == OpenResult::Failed) {
        // A file we may read but not write (read-only file or folder): play with its values.
        CloseDatabase();
        entries_.clear();
        std::error_code ec;
        std::string readError;
        if (std::filesystem::is_regular_file(path, ec) && OpenReadOnly(path, readError) == OpenResult::Ok) {
            Log::Error("settings store '{}' is read-only ({}); changes made this session cannot be saved",
                       path, error);
            return true;
        }
        CloseDatabase();
        entries_.clear();
    }
    if (result != OpenResult::Ok) {
        CloseDatabase();
        entries_.clear();
        Log::Error("settings store '{}' cannot be opened ({}); settings are kept in memory for this session",
                   path, error);
        return false;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        readOnly_ = true;
        Log::Error("settings store '{}' is read-only; changes made this session cannot be saved", path);
    }
    // From now on a commit never waits for another process' lock (see the header).
    sqlite3_busy_timeout(db_, 0);
    return true;
}

SettingsStore::OpenResult SettingsStore::OpenReadOnly(const std::string& path, std::string& outError) {
    // "mode=ro" reads a store whose folder we may write; "immutable" one whose folder is read-only
    // too (no lock or shared-memory file can be made there, and no one can be writing it).
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        CloseDatabase();
        entries_.clear();
        const std::string uri = FileUri(path, query);
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            outError = db_ ? sqlite3_errmsg(db_) : "out of memory";
            continue;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kLockWaitMs);
        const OpenResult checked = CheckIntegrity(outError);
        if (checked == OpenResult::Damaged) return checked;
        if (checked != OpenResult::Ok) continue;
        int code = SQLITE_OK;
        if (!LoadEntries(outError, code)) {
            if (IsDamageCode(code)) return OpenResult::Damaged;
            continue;
        }
        readOnly_ = true;
        return OpenResult::Ok;
    }
    CloseDatabase();
    return OpenResult::Failed;
}

bool SettingsStore::OpenForInspection(const std::string& path, std::string& outError) {
    Close();
    path_ = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;  // nothing stored yet
    if (!std::filesystem::is_regular_file(path, ec)) {
        outError = "not a file";
        return false;
    }
    const OpenResult result = OpenReadOnly(path, outError);
    if (result == OpenResult::Ok) return true;
    if (result == OpenResult::Damaged) outError = "damaged: " + outError;
    CloseDatabase();
    entries_.clear();
    return false;
}

SettingsStore::OpenResult SettingsStore::OpenDatabase(const std::string& path, std::string& outError) {
    // Step 1: open the file (created when missing).
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        outError = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kLockWaitMs);

    // Step 2: WAL journal with NORMAL sync: a killed process never loses a committed
    // transaction, and commits need no fsync. The first read of the file happens here.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool isWal = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0) &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "wal";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        outError = sqlite3_errmsg(db_);
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (!isWal) Log::Warning("settings store '{}': WAL journal unavailable, using the default journal", path);
    if (!Exec("PRAGMA synchronous=NORMAL") || !Exec(kCreateTable)) {
        outError = sqlite3_errmsg(db_);
        return IsDamageCode(sqlite3_extended_errcode(db_)) ? OpenResult::Damaged : OpenResult::Failed;
    }

    // Step 3: a damaged page may sit anywhere, not only in the header read so far.
    if (const OpenResult checked = CheckIntegrity(outError); checked != OpenResult::Ok) return checked;

    // Step 4: load every entry into memory.
    int code = SQLITE_OK;
    if (!LoadEntries(outError, code)) return IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed;
    if (!PrepareStatements()) {
        outError = sqlite3_errmsg(db_);
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::CheckIntegrity(std::string& outError) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        outError = sqlite3_errmsg(db_);
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (verdict != "ok") {
        // The verdict lists problems on several lines; the log gets one line.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        if (verdict.size() > kMaxVerdictChars) verdict = verdict.substr(0, kMaxVerdictChars) + "...";
        outError = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

bool SettingsStore::LoadEntries(std::string& outError, int& outCode) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const int kind = sqlite3_column_int(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        if (kind == kKindInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                entries_[std::move(key)] = static_cast<int>(v);
                continue;
            }
        } else if (kind == kKindFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            entries_[std::move(key)] = static_cast<float>(sqlite3_column_double(stmt, 2));
            continue;
        } else if (kind == kKindFloat && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            entries_[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (kind == kKindString && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            entries_[std::move(key)] =
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
            continue;
        }
        Log::Warning("settings store '{}': entry '{}' has an unreadable value (kind {}, storage {}); ignored",
                     path_, key, kind, storage);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        outCode = sqlite3_extended_errcode(db_);
        outError = sqlite3_errmsg(db_);
        entries_.clear();
        return false;
    }
    return true;
}

bool SettingsStore::PrepareStatements() {
    // Prepared once: a commit runs every frame, and parsing even "BEGIN" costs more than the
    // usual batch of a few rows.
    return sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kDelete, -1, &delete_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "ROLLBACK", -1, &rollback_, nullptr) == SQLITE_OK;
}

int SettingsStore::Run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

bool SettingsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SettingsStore::CloseDatabase() {
    for (sqlite3_stmt** stmt : {&upsert_, &delete_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsStore::Close() {
    if (db_ && !readOnly_ && HasPendingWrites()) {
        // Quitting: worth a bounded wait for another process' lock, unlike a frame.
        sqlite3_busy_timeout(db_, kLockWaitMs);
        if (!Commit())
            Log::Error("settings store '{}': {} change(s) could not be saved before closing", path_,
                       pending_.size() + (pendingDeleteAll_ ? 1 : 0));
    }
    CloseDatabase();
    entries_.clear();
    pending_.clear();
    pendingDeleteAll_ = false;
    commitFailing_ = false;
    readOnly_ = false;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void SettingsStore::Set(std::string_view key, SettingsValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), SettingsValue{}).first;
    it->second = value;
    auto p = pending_.find(key);
    if (p == pending_.end()) p = pending_.emplace(std::string(key), std::nullopt).first;
    p->second = std::move(value);
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    auto p = pending_.find(key);
    if (p == pending_.end()) p = pending_.emplace(std::string(key), std::nullopt).first;
    p->second.reset();
}

void SettingsStore::DeleteAll() {
    entries_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool SettingsStore::Commit() {
    if (!HasPendingWrites()) return true;
    if (!db_ || readOnly_) {
        // Memory-only mode: there is nowhere to save, and the map already holds every value.
        pending_.clear();
        pendingDeleteAll_ = false;
        return false;
    }

    // One transaction for the whole batch: either all of it reaches the file or none.
    int rc = Run(begin_);
    if (rc == SQLITE_DONE && pendingDeleteAll_)
        rc = sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) == SQLITE_OK
                 ? SQLITE_DONE
                 : sqlite3_extended_errcode(db_);
    for (auto it = pending_.begin(); rc == SQLITE_DONE && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* stmt = it->second ? upsert_ : delete_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second) {
            const SettingsValue& value = *it->second;
            sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
            if (const int* i = std::get_if<int>(&value))
                sqlite3_bind_int(stmt, 3, *i);
            else if (const float* f = std::get_if<float>(&value))
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = Run(stmt);
        // The bound key and text point into pending_, which is cleared below.
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_DONE) rc = Run(commit_);

    if (rc != SQLITE_DONE) {
        const std::string error = sqlite3_errmsg(db_);
        const bool locked = IsLockCode(rc);
        if (!sqlite3_get_autocommit(db_)) Run(rollback_);
        // Log the first failure of a run only: this is called every frame.
        if (!commitFailing_ && locked)
            Log::Error(
                "settings store '{}' is locked by another process; changes are kept in memory and saved "
                "once it is released",
                path_);
        else if (!commitFailing_)
            Log::Error(
                "settings store '{}': saving failed ({}); the changes stay pending and will be retried",
                path_, error);
        commitFailing_ = true;
        return false;
    }
    if (commitFailing_) Log::Info("settings store '{}': saving works again", path_);
    commitFailing_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

std::string SettingsStore::DumpJson(int indent) const {
    nlohmann::json out = nlohmann::json::object();
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (const auto& entry : entries_) {
        const std::string& key = entry.first;
        std::visit([&](const auto& v) { out[key] = v; }, entry.second);
    }
    // Strings are outside input: replace invalid UTF-8 instead of throwing.
    return out.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
