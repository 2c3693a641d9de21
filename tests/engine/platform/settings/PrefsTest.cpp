/*
 * Checks when Prefs writes reach the disk: at the end of a frame, on an explicit commit and on
 * close. The tests change a value through Prefs, then look at the SQLite file through a separate
 * read-only connection, so a value held only in memory does not pass for a saved one. Prefs and
 * the active scene are reached through static calls, so the fixture closes one and clears the
 * other after each test.
 */
#include <sqlite3.h>

#include "SettingsTestSupport.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"

namespace engine::test {
namespace {

/// What another process would read from the file right now.
int IntInFile(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    // Stays -1 if the file cannot be opened, the query cannot be prepared or the key has no row,
    // so tests must not store -1 themselves.
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

class PrefsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Time::Reset();
        Scene::SetActive(&scene);
    }
    void TearDown() override {
        Prefs::Close();
        Scene::SetActive(nullptr);
        TempDirTest::TearDown();
    }
    Scene scene;
};

TEST_F(PrefsTest, EveryFrameCommitsItsWrites) {
    const std::string path = File("prefs.db");
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("coin", 5);
    EXPECT_EQ(Prefs::GetInt("coin"), 5);
    EXPECT_EQ(IntInFile(path, "coin"), -1);
    FrameLoop::Get().RunFrame(1.0 / 60.0);
    EXPECT_EQ(IntInFile(path, "coin"), 5);

    Prefs::SetInt("coin", 6);
    EXPECT_TRUE(Prefs::Commit());  // focus loss
    EXPECT_EQ(IntInFile(path, "coin"), 6);

    Prefs::SetInt("coin", 7);
    Prefs::Close();  // quit
    EXPECT_EQ(IntInFile(path, "coin"), 7);
    // A closed store no longer commits at the end of frames.
    FrameLoop::Get().RunFrame(1.0 / 60.0);
}

TEST_F(PrefsTest, FirstUseOpensTheDataDirectoryStore) {
    ASSERT_TRUE(DataDirectory::Set(dir.string()));
    Prefs::SetString("selected_world_id", "w1");
    EXPECT_TRUE(Prefs::Store().IsOpen());
    EXPECT_EQ(Prefs::Store().path(), File(Prefs::kFileName));
    Prefs::Close();
    // No Open comes between, so a read after Close must still give the saved value.
    EXPECT_EQ(Prefs::GetString("selected_world_id"), "w1");
}

}  // namespace
}  // namespace engine::test
