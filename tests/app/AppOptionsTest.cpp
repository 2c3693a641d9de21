/*
 * Checks that ParseArguments turns command lines into options, and that a refused line gives no
 * options but a short reason. The accepted lines cover headless, replay, autopilot and windowed
 * runs; a table then lists refused ones. Together they fix which options depend on each other: a
 * headless run needs a frame count, for example, unless a checked replay or the autopilot decides
 * when it ends.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace obby {
namespace {

TEST(AppOptionsTest, HeadlessRunOptions) {
    const auto r = ParseArguments({"--headless", "--frames", "120", "--scene", "playground", "--data-dir",
                                   "/tmp/d", "--seed", "7", "--digest-every", "30"});
    // Stops the test on a refused line, since the checks below dereference the options, and prints
    // the parser's reason.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->scene, "playground");
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->digestEvery, 30);
    EXPECT_FALSE(r.options->dev) << "the development switch is off unless asked for";
    // Accepted alone: without --headless no frame count is needed.
    EXPECT_TRUE(ParseArguments({"--dev"}).options->dev);
}

TEST(AppOptionsTest, ReplayCheckAndClock) {
    const auto r =
        ParseArguments({"--headless", "--replay", "r.jsonl", "--check", "--clock", "2026-01-01T09:00:00Z"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->check);
    EXPECT_EQ(r.options->frames, 0);  // runs to the replay's last digest
    EXPECT_EQ(r.options->clock, "2026-01-01T09:00:00Z");
}

TEST(AppOptionsTest, AutopilotOptions) {
    // The autopilot runs until its stages are done: no frame count needed.
    const auto r = ParseArguments(
        {"--headless", "--autopilot", "--world", "2", "--until-stage", "15", "--stage-budget", "45"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->autopilot);
    EXPECT_EQ(r.options->autopilotWorld, 2);
    EXPECT_EQ(r.options->autopilotUntilStage, 15);
    EXPECT_EQ(r.options->autopilotStageBudget, 45.f);
    // A replay of one world starts a fresh player there, in a data directory given for it.
    const auto replay =
        ParseArguments({"--headless", "--frames", "9", "--world", "3", "--data-dir", "/tmp/w3"});
    ASSERT_TRUE(replay.options) << replay.error;
    // The world lands in the autopilot's field even without --autopilot. A similar line without
    // --data-dir is refused in the table below.
    EXPECT_EQ(replay.options->autopilotWorld, 3);
}

TEST(AppOptionsTest, WindowOptions) {
    const auto r =
        ParseArguments({"--window", "1080x2400", "--fullscreen", "--screenshot", "a.png", "--frames", "3"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->windowWidth, 1080);
    EXPECT_EQ(r.options->windowHeight, 2400);
    EXPECT_TRUE(r.options->fullscreen);
    // Accepted because the run has both a window and a frame count; the table refuses a screenshot
    // when either is missing.
    EXPECT_EQ(r.options->screenshot, "a.png");
}

TEST(AppOptionsTest, BadOptionsGiveOneLineReasons) {
    struct Case {
        std::vector<std::string> args;
        std::string reasonStart;
    };
    // Some rows carry extra options to get past other checks: --until-stage 3 comes with
    // --headless --frames 9, so the missing --autopilot is what gets reported. "5x" must fail like
    // "ten", which means a number is read to its end. --scene followed by --headless has its own
    // reason, so an option is not taken as the scene name.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--headless", "--frames", "0"}, "--frames needs"},
        {{"--headless", "--frames", "ten"}, "--frames needs"},
        {{"--headless", "--frames", "5x"}, "--frames needs"},
        {{"--frames"}, "--frames needs"},
        {{"--seed", "-3"}, "--seed needs"},
        {{"--window", "720"}, "--window needs"},
        {{"--window", "10x10"}, "--window needs"},
        {{"--scene", "../../etc/passwd"}, "--scene takes a scene name"},
        {{"--scene", "--headless"}, "--scene needs"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
        {{"--headless", "--frames", "2", "--screenshot", "a.png"}, "--screenshot needs a window"},
        {{"--headless", "--frames", "2", "--check"}, "--check needs --headless --replay"},
        {{"--replay", "r.jsonl", "--check"}, "--check needs --headless --replay"},
        {{"--clock", "2026-01-01 09:00"}, "--clock needs a UTC time"},
        {{"--clock"}, "--clock needs a UTC time"},
        {{"--autopilot"}, "--autopilot runs headless"},
        {{"--headless", "--autopilot", "--world", "0"}, "--world needs"},
        {{"--headless", "--autopilot", "--until-stage", "x"}, "--until-stage needs"},
        {{"--headless", "--autopilot", "--stage-budget", "0"}, "--stage-budget needs"},
        {{"--headless", "--frames", "9", "--until-stage", "3"}, "--until-stage goes with --autopilot"},
        {{"--headless", "--frames", "9", "--world", "2"}, "--world starts a fresh player"},
    };
    for (const Case& c : cases) {
        const auto r = ParseArguments(c.args);
        // The first argument identifies the failing row, so a row needs at least one.
        EXPECT_FALSE(r.options) << c.args[0];
        // rfind from position 0 can match only at the very start, so the rest of the wording is
        // free to change.
        EXPECT_EQ(r.error.rfind(c.reasonStart, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace obby
