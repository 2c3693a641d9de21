/*
 * Exercises SettingsStore against real SQLite files in a temporary directory, from plain round
 * trips to damaged, locked and read-only files. Many tests write through a store, close or destroy
 * it and open the same path again, so that the second look comes from the file and not from
 * memory. States that are hard to reach through the store are made behind its back with raw SQLite
 * calls, file writes or permission changes. The errors and warnings lists hold logged messages,
 * and tests that count errors over several cases clear the list before each case.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "SettingsTestSupport.h"
#include "engine/platform/SettingsStore.h"

namespace engine::test {
namespace {

using SettingsStoreTest = TempDirTest;

TEST_F(SettingsStoreTest, ReadsSeeWritesAtOnceAndACommitSurvivesReopening) {
    const std::string path = File("settings.db");
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        // The key is not in the new file yet, so the default passed by the caller comes back.
        EXPECT_EQ(store.GetInt("coin", 7), 7);
        store.SetInt("coin", 120);
        store.SetFloat("fov_seting", 62.5f);
        store.SetString("selected_world_id", "world_2");
        EXPECT_EQ(store.GetInt("coin"), 120);
        EXPECT_EQ(store.GetFloat("fov_seting"), 62.5f);
        EXPECT_EQ(store.GetString("selected_world_id"), "world_2");
        EXPECT_TRUE(store.HasKey("coin"));
        EXPECT_TRUE(store.Commit());
        EXPECT_FALSE(store.HasPendingWrites());
    }
    // The first store is gone and had nothing pending, so these values can only come from its
    // commit.
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("coin"), 120);
    EXPECT_EQ(reopened.GetFloat("fov_seting"), 62.5f);
    EXPECT_EQ(reopened.GetString("selected_world_id"), "world_2");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, WritesReachTheFileOnlyWhenCommitted) {
    const std::string path = File("settings.db");
    SettingsStore writer;
    ASSERT_TRUE(writer.Open(path));
    writer.SetInt("a", 1);
    ASSERT_TRUE(writer.Commit());
    // Both writes stay pending while the reader below looks: the file still holds 1 for "a" and
    // has no "b", although the writer already has 2 and 3.
    writer.SetInt("a", 2);
    writer.SetInt("b", 3);
    {
        // Another reader of the file (WAL lets it read while the writer stays open).
        SettingsStore reader;
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(reader.GetInt("a"), 1);
        EXPECT_FALSE(reader.HasKey("b"));
    }
    ASSERT_TRUE(writer.Commit());
    // A fresh store is opened for the second look, so the test does not depend on an open store
    // noticing commits made by another connection.
    SettingsStore reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.GetInt("a"), 2);
    EXPECT_EQ(reader.GetInt("b"), 3);
}

TEST_F(SettingsStoreTest, AKeyHoldsOneKindAndOtherKindsReadTheDefault) {
    const std::string path = File("settings.db");
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("i", 5);
    store.SetFloat("f", 0.1f);
    // Text that looks like a number: GetInt("s", -1) must give -1 and not a parsed 12.
    store.SetString("s", "12");
    // Rewriting a key with another kind replaces the kind too.
    store.SetInt("changes", 1);
    store.SetString("changes", "now text");

    // The same checks run twice. Pass 0 sees the values as just written; the commit, close and
    // reopen at the end of the body make pass 1 see them as loaded from the file, so a kind lost
    // in storage shows up there.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
        EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
        EXPECT_EQ(store.GetString("i", "d"), "d");
        EXPECT_EQ(store.GetInt("f", -1), -1);
        EXPECT_EQ(store.GetString("f", "d"), "d");
        EXPECT_EQ(store.GetInt("s", -1), -1);
        EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
        EXPECT_EQ(store.GetInt("changes", -1), -1);
        EXPECT_EQ(store.GetString("changes"), "now text");
        // 0.1f has no exact binary form, but widening a float to double and narrowing it again
        // gives the same float, so exact equality can be asked for even after a trip through
        // SQLite's 8-byte reals.
        EXPECT_EQ(store.GetFloat("f"), 0.1f);
        ASSERT_TRUE(store.Commit());
        store.Close();
        ASSERT_TRUE(store.Open(path));
    }
}

TEST_F(SettingsStoreTest, ValuesRoundTripExactlyWithHostileKeys) {
    const std::string path = File("settings.db");
    struct Case {
        std::string key;
        SettingsValue value;
    };
    // Keys must differ from each other, because the number of loaded entries is compared with the
    // number of cases. NaN could not be added here: it does not equal itself, so the comparison of
    // values at the end would fail.
    const std::vector<Case> cases = {
        {"int_min", std::numeric_limits<int>::min()},
        {"int_max", std::numeric_limits<int>::max()},
        {"float_tiny", std::numeric_limits<float>::denorm_min()},
        {"float_big", std::numeric_limits<float>::max()},
        {"float_inf", -std::numeric_limits<float>::infinity()},
        {"empty", std::string()},
        {"utf8", std::string("\xc3\xa9t\xc3\xa9 \xe2\x9c\x93")},
        {"with\0nul", std::string("a\0b", 3)},
        {"x'); DROP TABLE settings; --", std::string("' OR 1=1 --")},
        {"", 42},
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        for (const Case& c : cases)
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // The type held by the variant picks the setter. The branches must be "if
                    // constexpr", since a plain if would also compile SetInt with a std::string,
                    // which does not convert to int.
                    if constexpr (std::is_same_v<V, int>) store.SetInt(c.key, v);
                    if constexpr (std::is_same_v<V, float>) store.SetFloat(c.key, v);
                    if constexpr (std::is_same_v<V, std::string>) store.SetString(c.key, v);
                },
                c.value);
    }  // closing commits
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.AllEntries().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The iterator is compared with end() from a second call, which is only valid if
        // AllEntries returns a reference to one and the same container.
        auto it = store.AllEntries().find(c.key);
        ASSERT_NE(it, store.AllEntries().end());
        // Comparing whole variants checks the kind as well as the value: an int 42 does not equal
        // a float 42.
        EXPECT_EQ(it->second, c.value);
    }
}

TEST_F(SettingsStoreTest, DeletesAreSavedAndDeleteAllClearsEarlierWritesOfTheBatch) {
    const std::string path = File("settings.db");
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    store.SetInt("written_then_deleted", 3);
    ASSERT_TRUE(store.Commit());
    store.DeleteKey("drop");
    // Written and deleted within one batch, so the key was never in the file; the delete has to
    // win over the pending write before it.
    store.SetInt("new_then_deleted", 4);
    store.DeleteKey("new_then_deleted");
    EXPECT_FALSE(store.HasKey("drop"));
    // There is no explicit commit here, so closing has to save the deletes.
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_FALSE(store.HasKey("new_then_deleted"));

    store.SetInt("before_clear", 5);
    // Order decides what survives: the clear drops the committed "keep" and the still pending
    // "before_clear", while "after_clear" is set later and must be the single entry left after
    // reopening.
    store.DeleteAll();
    store.SetInt("after_clear", 6);
    EXPECT_FALSE(store.HasKey("keep"));
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.AllEntries().size(), 1u);
    EXPECT_EQ(store.GetInt("after_clear"), 6);
}

TEST_F(SettingsStoreTest, UnreadableRowsAreSkippedWithAWarningNamingTheKey) {
    const std::string path = File("settings.db");
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("good", 1);
    }
    // The store above is already destroyed, so its table exists and the rows can be added
    // directly. 9999999999 is above the largest 32-bit int, 2147483647, and x'00ff' is a blob
    // where the key name speaks of text.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('odd_kind', 9, 1);"
                           "INSERT INTO settings VALUES ('too_big', 0, 9999999999);"
                           "INSERT INTO settings VALUES ('blob_text', 2, x'00ff');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.AllEntries().size(), 1u);
    EXPECT_EQ(store.GetInt("good"), 1);
    ASSERT_EQ(warnings.size(), 3u);
    for (const char* key : {"'odd_kind'", "'too_big'", "'blob_text'"}) {
        bool named = false;
        // Any warning may name the key, so the order of the messages does not matter.
        for (auto& w : warnings) named |= w.find(key) != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
}

// Each case damages a good store file in one way.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table below cannot capture anything.
    void (*apply)(const std::string& path);
};

std::string Bytes(const std::string& path) {
    return ReadAll(path);
}

// The cases differ in how much still looks right. Cutting the file to 50 bytes keeps SQLite's
// magic text but leaves less than its 100-byte header, while overwriting later pages leaves the
// header whole.
const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& p) {
         std::string junk(8192, '\0');
         // A fixed formula gives the same junk on every run: byte 0 is 13, byte 1 is 7932 & 0xff =
         // 252, byte 2 is 15851 & 0xff = 235.
         for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919u + 13u) & 0xff);
         WriteAll(p, junk);
     }},
    {"a text file", [](const std::string& p) { WriteAll(p, "coin=100\nthis is not a database\n"); }},
    {"truncated to half",
     [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2); }},
    {"truncated inside the header", [](const std::string& p) { std::filesystem::resize_file(p, 50); }},
    {"header overwritten",
     [](const std::string& p) {
         std::string b = Bytes(p);
         // SQLite's magic text fills the first 16 bytes, so 32 bytes of 'Z' wipe it out along with
         // the header fields that follow.
         for (size_t i = 0; i < 32; ++i) b[i] = 'Z';
         WriteAll(p, b);
     }},
    {"a data page overwritten",
     [](const std::string& p) {
         std::string b = Bytes(p);
         const size_t page = 4096;
         // Overwrites offsets 4096 to 12287 and leaves the first 4096 bytes alone, so the header
         // still looks valid and the damage lies in the content behind it. The size check keeps
         // the loop inside a shorter file.
         for (size_t i = page; i < 3 * page && i < b.size(); ++i) b[i] = static_cast<char>(0xA5);
         WriteAll(p, b);
     }},
};

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreWorks) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // The loop variable is a reference into kDamages, so the pointer difference is the index
        // of the case, giving settings-0.db to settings-5.db; with a copy it would be meaningless.
        // Separate names keep one case's moved file out of the next case's search.
        const std::string name = std::string("settings-") + std::to_string(&damage - kDamages) + ".db";
        const std::string path = File(name);
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(path));
            // Enough rows to fill several pages, so the damage hits real data.
            for (int i = 0; i < 400; ++i) store.SetString("key_" + std::to_string(i), std::string(40, 'v'));
        }
        damage.apply(path);
        // Taken before the store is opened again, because opening moves this file away.
        const std::string damagedBytes = ReadAll(path);
        errors.clear();

        SettingsStore store;
        // Opening succeeds even though the old contents are not loaded: the store goes on with a
        // new, empty file at the same path.
        EXPECT_TRUE(store.Open(path));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.AllEntries().empty());

        // One error line naming the file and where it went; the old bytes are kept there.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        const auto moved = FilesStartingWith(name + ".corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_NE(errors[0].find(moved[0]), std::string::npos) << errors[0];
        EXPECT_EQ(ReadAll(File(moved[0])), damagedBytes);

        store.SetInt("coin", 9);
        EXPECT_TRUE(store.Commit());
        store.Close();
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.GetInt("coin"), 9);
        EXPECT_EQ(store.AllEntries().size(), 1u);
        // Still the one error from the first opening, so reopening the fresh file reported
        // nothing.
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SettingsStoreTest, AStoreThatCannotUseAFileKeepsWorkingInMemory) {
    // Neither path can serve as a database file: the first lies in a folder that does not exist,
    // the second is itself a folder.
    for (const std::string& path : {File("missing-folder/settings.db"), dir.string()}) {
        SCOPED_TRACE(path);
        errors.clear();
        SettingsStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.IsOpen());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos);
        store.SetInt("coin", 3);
        EXPECT_EQ(store.GetInt("coin"), 3);
        // With no file behind the store a commit reports failure, yet the value must stay readable
        // afterwards.
        EXPECT_FALSE(store.Commit());
        EXPECT_EQ(store.GetInt("coin"), 3);
    }
    // A folder is never moved aside as if it were a damaged file.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(SettingsStoreTest, AFailingCommitKeepsTheWritesPendingAndLogsOnce) {
    const std::string path = File("settings.db");
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("coin", 1);
    ASSERT_TRUE(store.Commit());

    // Another connection holds the write lock past the busy time-out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // store's commits fail until this connection ends its transaction.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coin", 2);
    EXPECT_FALSE(store.Commit());
    // A new write during the lock joins the one left from the failed commit. The second failure
    // must not log again, hence one error for two failed commits.
    store.SetInt("gem", 5);
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("coin"), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("locked by another process"), std::string::npos) << errors[0];
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Nothing is set again before this commit, so it saves what the failed ones left pending.
    EXPECT_TRUE(store.Commit());
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coin"), 2);
    EXPECT_EQ(store.GetInt("gem"), 5) << "written while locked, saved once released";
}

TEST_F(SettingsStoreTest, ClosingWaitsBrieflyForALockSoTheLastWritesAreSaved) {
    const std::string path = File("settings.db");
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coin", 7);
    EXPECT_FALSE(store.Commit());  // a frame does not wait
    // The other process lets go while we quit.
    std::thread release([other] {
        // The pause gives Close time to start while the lock is still held, so it has to wait for
        // the release to save the pending write.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    store.Close();
    // The thread uses this connection, so it must finish before the connection is closed.
    release.join();
    sqlite3_close(other);
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coin"), 7);
}

TEST_F(SettingsStoreTest, AReadOnlyStoreIsReadAndChangesStayInMemory) {
    namespace fs = std::filesystem;
    struct ReadOnlyCase {
        const char* name;
        bool folderToo;
    };
    for (const ReadOnlyCase c :
         {ReadOnlyCase{"read-only file", false}, ReadOnlyCase{"read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / (c.folderToo ? "ro-folder" : "ro-file");
        fs::create_directories(folder);
        const std::string path = (folder / "settings.db").string();
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(path));
            store.SetInt("coin", 250);
        }
        // Permissions change only after the store above has been destroyed, which saved the 250
        // that is read back later.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The execute bit keeps the folder passable so the file can still be reached, while the
        // missing write bit stops new files, such as SQLite's side files, from being created next
        // to the database.
        if (c.folderToo) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const bool writable = access(path.c_str(), W_OK) == 0;
        if (writable) {
            // GTEST_SKIP returns from the test, so the folder's permissions have to be restored
            // first.
            fs::permissions(folder, fs::perms::owner_all);
            GTEST_SKIP() << "permissions do not stop this user's writes (root)";
        }
        const std::string before = ReadAll(path);
        errors.clear();

        SettingsStore store;
        EXPECT_TRUE(store.Open(path));
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.GetInt("coin"), 250) << "stored progress is played with";
        store.SetInt("coin", 300);
        EXPECT_EQ(store.GetInt("coin"), 300);
        EXPECT_FALSE(store.Commit());
        EXPECT_FALSE(store.Commit());
        store.Close();
        // Counted after two failed commits and a close with a change still unsaved, so all three
        // together may log only one error.
        ASSERT_EQ(errors.size(), 1u) << "said once";
        EXPECT_NE(errors[0].find("cannot be saved"), std::string::npos) << errors[0];
        EXPECT_EQ(ReadAll(path), before);
        // Removing a file needs write permission on its folder, so this lets the temporary
        // directory be cleaned up.
        fs::permissions(folder, fs::perms::owner_all);
    }
}

TEST_F(SettingsStoreTest, InspectionNeverChangesTheStore) {
    const std::string good = File("good.db");
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(good));
        store.SetInt("coin", 4);
    }
    const std::string damaged = File("damaged.db");
    WriteAll(damaged, "coin=100\nthis is not a database\n");

    struct InspectCase {
        std::string path;
        bool ok;
        size_t entries;
    };
    // A missing file counts as an empty store and not as an error, while a damaged file and a
    // folder are both refused.
    for (const InspectCase& c :
         {InspectCase{good, true, 1}, InspectCase{damaged, false, 0},
          InspectCase{File("missing.db"), true, 0}, InspectCase{dir.string(), false, 0}}) {
        SCOPED_TRACE(c.path);
        const bool existed = std::filesystem::exists(c.path);
        // A missing file and a folder have no bytes to compare, so for them only the check on
        // existence applies.
        const std::string before = existed && !std::filesystem::is_directory(c.path) ? ReadAll(c.path) : "";
        SettingsStore store;
        std::string error;
        EXPECT_EQ(store.OpenForInspection(c.path, error), c.ok) << error;
        EXPECT_EQ(store.AllEntries().size(), c.entries);
        // The error text must be filled exactly when opening fails.
        EXPECT_EQ(error.empty(), c.ok) << error;
        store.Close();
        EXPECT_EQ(std::filesystem::exists(c.path), existed) << "nothing created";
        if (!before.empty()) {
            EXPECT_EQ(ReadAll(c.path), before);
        }
    }
    EXPECT_TRUE(FilesStartingWith("damaged.db.corrupt-").empty()) << "nothing moved aside";
}

TEST_F(SettingsStoreTest, DumpJsonListsEveryEntryByKind) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(File("settings.db")));
    store.SetInt("coin", 3);
    store.SetFloat("fov", 0.5f);
    store.SetString("name", "bob");
    store.SetString("broken", "\xff\xfe");  // not UTF-8: replaced, never thrown
    // parse throws on malformed text, so this line also checks that the dump is valid JSON.
    const auto json = nlohmann::json::parse(store.DumpJson());
    EXPECT_EQ(json["coin"], 3);
    // The comparison above would also accept 3.0, so the number's type is checked separately.
    EXPECT_TRUE(json["coin"].is_number_integer());
    // 0.5 is exact as float and as double, so it can be compared directly; 0.1f would widen to
    // about 0.100000001 and not equal 0.1.
    EXPECT_EQ(json["fov"], 0.5);
    EXPECT_EQ(json["name"], "bob");
    EXPECT_TRUE(json["broken"].is_string());
}

}  // namespace
}  // namespace engine::test
