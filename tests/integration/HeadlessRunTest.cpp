// Runs the obby executable as a player's machine would, headless, and checks what it prints,
// stores and returns.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

RunResult RunObby(const std::string& args) {
    const std::string command = std::string(OBBY_EXECUTABLE) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string FreshDataDir(const std::string& name) {
    const std::string dir = ::testing::TempDir() + "/obby-it-" + name;
    std::filesystem::remove_all(dir);
    return dir;
}

std::string DigestLines(const std::string& out) {
    std::string lines;
    size_t pos = 0;
    while ((pos = out.find("digest frame=", pos)) != std::string::npos) {
        const size_t end = out.find('\n', pos);
        lines += out.substr(pos, end - pos) + "\n";
        pos = end;
    }
    return lines;
}

TEST(HeadlessRunTest, RunsFramesAndExitsZero) {
    const RunResult r = RunObby("--headless --frames 120 --scene empty --data-dir " + FreshDataDir("run"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("OrvikExtension init game"), std::string::npos) << r.out;
}

TEST(HeadlessRunTest, EveryShippedSceneBootsRunsAndExitsCleanly) {
    // Also catches crashes while shutting down (assets released in the wrong order).
    const std::filesystem::path scenes = std::filesystem::path(OBBY_SOURCE_DIR) / "content" / "scenes";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        const RunResult r =
            RunObby("--headless --frames 60 --scene " + name + " --data-dir " + FreshDataDir(name));
        EXPECT_EQ(r.exitCode, 0) << name << ":\n" << r.out;
        EXPECT_EQ(r.out.find("[error]"), std::string::npos) << name << ":\n" << r.out;
        ++count;
    }
    EXPECT_GE(count, 4);  // empty, sample, playground, ui-gallery at least
}

TEST(HeadlessRunTest, BadInvocationsExitNonZeroWithAReasonAndTheUsage) {
    const struct {
        std::string args;
        std::string reason;
    } cases[] = {
        {"--headless", "--headless needs --frames N"},
        {"--bogus", "unknown option: --bogus"},
        {"--headless --frames 5 --scene no-such-scene --data-dir " + FreshDataDir("bad"),
         "scene not found: no-such-scene"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunObby(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.out.find("obby: " + c.reason), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("usage: obby"), std::string::npos) << r.out;
    }
}

TEST(HeadlessRunTest, SameSeedGivesTheSameDigests) {
    const std::string args = "--headless --frames 90 --digest-every 30 --seed 7 --scene empty --data-dir ";
    const RunResult a = RunObby(args + FreshDataDir("seed-a"));
    const RunResult b = RunObby(args + FreshDataDir("seed-b"));
    ASSERT_EQ(a.exitCode, 0) << a.out;
    const std::string digests = DigestLines(a.out);
    EXPECT_EQ(std::count(digests.begin(), digests.end(), '\n'), 3);
    EXPECT_EQ(digests, DigestLines(b.out));
}

TEST(HeadlessRunTest, AReplayPlaysTheSameGameEveryTimeAndInputMatters) {
    const std::string replay = std::string(OBBY_SOURCE_DIR) + "/tests/integration/data/walk-and-jump.jsonl";
    const std::string args =
        "--headless --frames 120 --digest-every 20 --seed 3 --scene playground --data-dir ";
    const RunResult a = RunObby(args + FreshDataDir("replay-a") + " --replay " + replay);
    const RunResult b = RunObby(args + FreshDataDir("replay-b") + " --replay " + replay);
    const RunResult idle = RunObby(args + FreshDataDir("replay-idle"));
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(idle.exitCode, 0) << idle.out;
    EXPECT_EQ(DigestLines(a.out), DigestLines(b.out));
    // Before the first key lands both runs are alike; walking must change the state.
    EXPECT_NE(DigestLines(a.out), DigestLines(idle.out));
}

TEST(HeadlessRunTest, AMissingReplayFileIsAnError) {
    const RunResult r =
        RunObby("--headless --frames 5 --scene empty --replay /nonexistent/replay.jsonl --data-dir " +
                FreshDataDir("replay-missing"));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find("cannot read replay file"), std::string::npos) << r.out;
}

TEST(HeadlessRunTest, SettingsPersistAcrossRunsAndDumpAsJson) {
    const std::string dir = FreshDataDir("prefs");
    ASSERT_EQ(RunObby("--headless --frames 2 --scene empty --data-dir " + dir).exitCode, 0);
    const RunResult dump = RunObby("--dump-prefs --data-dir " + dir);
    EXPECT_EQ(dump.exitCode, 0);
    // The first start of a day is counted once; the same day's second start is not.
    EXPECT_NE(dump.out.find("\"day_login\": 1"), std::string::npos) << dump.out;
    ASSERT_EQ(RunObby("--headless --frames 2 --scene empty --data-dir " + dir).exitCode, 0);
    EXPECT_NE(RunObby("--dump-prefs --data-dir " + dir).out.find("\"day_login\": 1"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir + "/obby.log"));
}

TEST(HeadlessRunTest, ShippedContentValidates) {
    const RunResult r = RunObby("--validate");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 errors"), std::string::npos) << r.out;
}

TEST(WindowRunTest, ScreenshotOfTheSampleScene) {
    // The test environment selects SDL's offscreen (EGL) video driver and the dummy sound device.
    const std::string png = ::testing::TempDir() + "/obby-it-sample.png";
    std::filesystem::remove(png);
    const RunResult r =
        RunObby("--screenshot " + png + " --frames 10 --scene sample --window 360x640 --data-dir " +
                FreshDataDir("shot"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
    // The top row is sky: light and blue-ish, not the black of an empty frame.
    const unsigned char* top = pixels + (2 * w + w / 2) * 4;
    EXPECT_GT(top[2], 150);
    EXPECT_GE(top[2], top[0]);
    stbi_image_free(pixels);
}

TEST(WindowRunTest, TheToolkitStartsOnceTheDisplayIsKnown) {
    // Its frame rate comes from the display's refresh rate and its screen-saver call needs video:
    // both are only known once the window (or headless, the null display) is up.
    struct Case {
        const char* name;
        std::string args;
        std::vector<std::string> inOrder;
    };
    const std::string png = ::testing::TempDir() + "/obby-it-start.png";
    const Case cases[] = {
        {"headless",
         "--headless --frames 2 --scene empty --data-dir " + FreshDataDir("start-headless"),
         {"display 720x1280 at 60 Hz", "OrvikExtension init game", "headless run finished"}},
        {"window",
         "--screenshot " + png + " --frames 2 --scene empty --window 360x640 --data-dir " +
             FreshDataDir("start-window"),
         {"window 360x640", "display 360x640 at", "OrvikExtension init game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunObby(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        size_t at = 0;
        for (const std::string& line : c.inOrder) {
            const size_t found = r.out.find(line, at);
            ASSERT_NE(found, std::string::npos) << "'" << line << "' missing or out of order in:\n" << r.out;
            at = found + line.size();
        }
        EXPECT_EQ(r.out.find("OrvikExtension init game", at), std::string::npos) << "runs once";
    }
}

}  // namespace
