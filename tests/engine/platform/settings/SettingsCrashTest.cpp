// A writer process is killed with SIGKILL while it commits frame after frame; every frame it
// reported as committed must be in the file, and no frame may be half there.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

#include "SettingsTestSupport.h"
#include "engine/platform/SettingsStore.h"

namespace engine::test {
namespace {

/// Keys rewritten by every frame: a torn frame would leave some at the old value.
constexpr int kSharedKeys = 200;

[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
    SettingsStore store;
    if (!store.Open(path)) _exit(2);
    for (std::int32_t frame = 1;; ++frame) {
        store.SetInt("frame", frame);
        for (int k = 0; k < kSharedKeys; ++k) store.SetInt("shared_" + std::to_string(k), frame);
        store.SetString("frame_" + std::to_string(frame), "done " + std::to_string(frame));
        if (!store.Commit()) _exit(3);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
}

using SettingsCrashTest = TempDirTest;

TEST_F(SettingsCrashTest, KillingTheWriterKeepsEveryCommittedFrameWhole) {
    // Kill points: right after a report (usually mid-commit of the next frame) and after
    // short pauses that land anywhere in the loop.
    struct Round {
        std::int32_t killAfterFrame;
        long pauseMicros;
    };
    const Round rounds[] = {{1, 0}, {20, 0}, {35, 150}, {60, 700}, {90, 50}, {120, 1300}};
    const std::string path = File("settings.db");

    for (const Round& round : rounds) {
        SCOPED_TRACE("kill after frame " + std::to_string(round.killAfterFrame));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        close(fds[1]);

        // Step 1: let the writer report frames, then kill it without warning.
        std::int32_t reported = 0, frame = 0;
        while (reported < round.killAfterFrame && read(fds[0], &frame, sizeof frame) == sizeof frame)
            reported = frame;
        if (round.pauseMicros > 0) {
            const timespec pause{0, round.pauseMicros * 1000};
            nanosleep(&pause, nullptr);
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with status " << status;
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        close(fds[0]);

        // Step 2: reopen and check the frames.
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        const int stored = store.GetInt("frame", -1);
        EXPECT_GE(stored, reported) << "a committed frame was lost";
        EXPECT_LE(stored, reported + 1) << "more frames than the writer ran";
        for (int k = 0; k < kSharedKeys; ++k)
            ASSERT_EQ(store.GetInt("shared_" + std::to_string(k), -1), stored)
                << "frame " << stored << " is torn";
        for (int f = 1; f <= stored; ++f)
            ASSERT_EQ(store.GetString("frame_" + std::to_string(f)), "done " + std::to_string(f));
        EXPECT_FALSE(store.HasKey("frame_" + std::to_string(stored + 1)));
        EXPECT_TRUE(FilesStartingWith("settings.db.corrupt-").empty());
        EXPECT_TRUE(errors.empty());
        // The next round's writer starts again from frame 1.
        store.DeleteAll();
        ASSERT_TRUE(store.Commit());
    }
}

}  // namespace
}  // namespace engine::test
