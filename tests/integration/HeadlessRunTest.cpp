// Runs the obby executable as a player's machine would, headless, and checks what it prints,
// stores and returns.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

/// Runs obby with `args`; `environment` goes in front ("env -u DISPLAY").
RunResult RunObby(const std::string& args, const std::string& environment = "") {
    const std::string command = environment + " " + std::string(OBBY_EXECUTABLE) + " " + args + " 2>&1";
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

// The golden replay: the playground walked, jumped, climbed, driven by the stick and the jump
// button, for 22 s of game time, with the digests it was recorded with. Any change to what the
// game simulates makes --check fail; re-record it on purpose (see tests/integration/data/README.md).
TEST(HeadlessRunTest, TheGoldenReplayStillPlaysTheSame) {
    const std::string golden =
        std::string(OBBY_SOURCE_DIR) + "/tests/integration/data/playground-golden.jsonl";
    const RunResult r =
        RunObby("--headless --replay " + golden + " --check --data-dir " + FreshDataDir("golden"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("replay check passed: 44 of 44 digests match"), std::string::npos) << r.out;
}

TEST(HeadlessRunTest, ACheckFailsAtTheFirstDifferingFrameWithBothDigests) {
    // The golden replay with one digest changed, and one with a different clock in its header.
    std::ifstream in(std::string(OBBY_SOURCE_DIR) + "/tests/integration/data/playground-golden.jsonl");
    std::stringstream original;
    original << in.rdbuf();
    const std::string text = original.str();
    const std::string dir = FreshDataDir("golden-bad");
    std::filesystem::create_directories(dir);

    const size_t at = text.find("{\"frame\": 299, \"digest\": \"");
    ASSERT_NE(at, std::string::npos);
    std::string edited = text;
    const size_t value = at + std::string("{\"frame\": 299, \"digest\": \"").size();
    edited.replace(value, 16, "0123456789abcdef");
    const std::string expected = text.substr(value, 16);
    std::ofstream(dir + "/edited.jsonl") << edited;
    const RunResult r =
        RunObby("--headless --replay " + dir + "/edited.jsonl --check --data-dir " + dir + "/d1");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("replay check failed at frame 299: expected 0123456789abcdef, actual " + expected),
              std::string::npos)
        << r.out;

    // No digest in the file: nothing to check is an error, not a pass.
    std::ofstream(dir + "/bare.jsonl") << "{\"frame\": 0, \"down\": [\"W\"]}\n";
    const RunResult bare =
        RunObby("--headless --replay " + dir + "/bare.jsonl --check --data-dir " + dir + "/d2");
    EXPECT_NE(bare.exitCode, 0);
    EXPECT_NE(bare.out.find("has no digests to check"), std::string::npos) << bare.out;
}

TEST(HeadlessRunTest, RecordingWritesTheHeaderAndDigestsThatCheckCleanly) {
    const std::string dir = FreshDataDir("record");
    std::filesystem::create_directories(dir);
    const std::string input = std::string(OBBY_SOURCE_DIR) + "/tests/integration/data/walk-and-jump.jsonl";
    const RunResult rec = RunObby(
        "--headless --frames 120 --scene playground --seed 9 --clock 2026-03-01T08:00:00Z "
        "--digest-every 40 --replay " +
        input + " --record " + dir + "/rec.jsonl --data-dir " + dir + "/d1");
    ASSERT_EQ(rec.exitCode, 0) << rec.out;
    std::ifstream in(dir + "/rec.jsonl");
    std::stringstream recorded;
    recorded << in.rdbuf();
    EXPECT_NE(recorded.str().find("# clock: 2026-03-01T08:00:00Z\n# seed: 9\n# scene: playground\n"),
              std::string::npos)
        << recorded.str();
    EXPECT_NE(recorded.str().find("{\"frame\": 119, \"digest\": \""), std::string::npos) << recorded.str();
    // The header brings back the scene, seed and clock: nothing else is needed to check it.
    const RunResult check =
        RunObby("--headless --replay " + dir + "/rec.jsonl --check --data-dir " + dir + "/d2");
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("replay check passed: 3 of 3 digests match"), std::string::npos) << check.out;
    // Another clock is another game as far as the digest knows (the settings hold dates).
    const RunResult otherClock = RunObby("--headless --replay " + dir +
                                         "/rec.jsonl --check --clock 2027-03-01T08:00:00Z "
                                         "--data-dir " +
                                         dir + "/d3");
    EXPECT_EQ(otherClock.exitCode, 1) << otherClock.out;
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

TEST(HeadlessRunTest, AReplayThatIsNotARegularFileIsAnError) {
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/replay.jsonl", "o such file"},
        {std::string(OBBY_SOURCE_DIR) + "/tests", "not a regular file"},
        {"/dev/zero", "not a regular file"},  // would otherwise be read without end
    };
    for (const auto& [file, why] : cases) {
        const RunResult r = RunObby("--headless --frames 5 --scene empty --replay " + file + " --data-dir " +
                                    FreshDataDir("replay-bad"));
        EXPECT_NE(r.exitCode, 0) << file;
        EXPECT_NE(r.out.find("cannot read replay file"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(why), std::string::npos) << r.out;
    }
}

TEST(HeadlessRunTest, AQuitLineEndsAHeadlessRun) {
    const std::string replay = ::testing::TempDir() + "/obby-it-quit.jsonl";
    { std::ofstream(replay) << "{\"frame\": 10, \"quit\": true}\n"; }
    const RunResult r = RunObby("--headless --frames 600 --scene empty --replay " + replay + " --data-dir " +
                                FreshDataDir("quit"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("headless run finished after 11 frames"), std::string::npos) << r.out;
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
    // Each run of the game starts its part of the log with a header naming how it was started.
    std::ifstream log(dir + "/obby.log");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    size_t headers = 0;
    for (size_t at = text.find("==== obby "); at != std::string::npos; at = text.find("==== obby ", at + 1))
        ++headers;
    EXPECT_EQ(headers, 2u) << text;
    EXPECT_NE(text.find(" UTC: --headless --frames 2 --scene empty --data-dir "), std::string::npos) << text;
}

TEST(HeadlessRunTest, DumpingADamagedStoreReportsItAndLeavesItAlone) {
    const std::string dir = FreshDataDir("prefs-damaged");
    std::filesystem::create_directories(dir);
    const std::string junk = "coin=100\nthis is not a database\n";
    { std::ofstream(dir + "/settings.db", std::ios::binary) << junk; }
    const RunResult dump = RunObby("--dump-prefs --data-dir " + dir);
    EXPECT_EQ(dump.exitCode, 1) << dump.out;
    EXPECT_NE(dump.out.find("damaged"), std::string::npos) << dump.out;
    std::ifstream in(dir + "/settings.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1) << "nothing moved aside or created";
}

TEST(HeadlessRunTest, TheCommandLineExplainsItselfAndRefusesBadInputInOneLine) {
    struct CliCase {
        std::string args;
        std::string environment;
        int exitCode;
        std::string says;
    };
    const std::string data = " --data-dir " + FreshDataDir("cli");
    const std::vector<CliCase> cases = {
        {"--help", "", 0, "--content DIR"},
        {"--help", "", 0, "--dump-prefs"},
        {"--headless --frames 2 --scene nosuch" + data, "", 1, "there are: "},
        {"--headless --frames 2 --scene nosuch" + data, "", 1, "playground"},
        // Names longer than the file system allows are bad options, not an abort.
        {"--headless --frames 2 --scene " + std::string(300, 's') + data, "", 1, "scene not found"},
        {"--headless --frames 2 --content /tmp/" + std::string(300, 'c') + data, "", 1,
         "content directory not found"},
        {"--frames 5 --scene empty" + data, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1,
         "no display found"},
    };
    for (const CliCase& c : cases) {
        const RunResult r = RunObby(c.args, c.environment);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.out.substr(0, 2000);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out.substr(0, 2000);
    }
}

TEST(HeadlessRunTest, ShippedContentValidates) {
    const RunResult r = RunObby("--validate");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 errors"), std::string::npos) << r.out;
}

TEST(HeadlessRunTest, ValidationBuildsEveryObjectAndDecodesEveryFile) {
    // Each case is a small content folder with one fault the JSON alone does not show; the check
    // must count it and name the file, and a picture broken for many sprites is one error.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        int errors;
        std::string says;
    };
    const std::string sprite = R"({"type": "Sprite", "texture": "UI/Broken", "rect": [0, 0, 4, 4]})";
    const std::vector<Case> cases = {
        {"a damaged picture",
         {{"UI/Broken.png", "\x89PNG\r\n\x1a\n not really"}},
         1,
         "content/UI/Broken.png"},
        {"a damaged sound", {{"Audio/Clip.wav", "RIFF....WAVEjunk"}}, 1, "content/Audio/Clip.wav"},
        {"sprites that share a damaged picture",
         {{"UI/Broken.png", "not a picture"}, {"UI/A.json", sprite}, {"UI/B.json", sprite}},
         1,
         "content/UI/Broken.png"},
        {"a sprite whose picture is missing",
         {{"UI/A.json", R"({"type": "Sprite", "texture": "UI/Nowhere"})"}},
         1,
         "UI/Nowhere"},
        {"a collider of negative size",
         {{"Prefabs/Box.json", R"({"components": [{"type": "BoxCollider", "size": [1, -2, 1]}]})"}},
         1,
         "size"},
        {"sound content",
         {{"Prefabs/Box.json", R"({"components": [{"type": "BoxCollider"}]})"}},
         0,
         " 0 errors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDataDir("validate") + "/content";
        std::filesystem::create_directories(dir);
        for (const auto& [path, text] : c.files) {
            std::filesystem::create_directories(std::filesystem::path(dir + "/" + path).parent_path());
            std::ofstream(dir + "/" + path, std::ios::binary) << text;
        }
        const RunResult r = RunObby("--validate --content " + dir);
        EXPECT_EQ(r.exitCode, c.errors == 0 ? 0 : 1) << r.out;
        EXPECT_NE(r.out.find(": " + std::to_string(c.errors) + " error"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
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
