/*
 * Checks what becomes of a logged line on its way out. Colour markup converts to ANSI escapes
 * through MarkupToAnsi, while OnLine subscribers and the file receive it unchanged. The file side
 * covers run headers, appending to an existing file and rotation into numbered older files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogTest, MarkupBecomesAnsiAndStaysInFileAndSinks) {
    // The hex pairs FF, 00, FF become 255;0;255. A colour that does not parse is left in the text
    // as it was.
    EXPECT_EQ(Log::MarkupToAnsi("<color=#FF00FF>[Ad Manager] hi</color>"),
              "\x1b[38;2;255;0;255m[Ad Manager] hi\x1b[0m");
    EXPECT_EQ(Log::MarkupToAnsi("<color=#XYZ>kept"), "<color=#XYZ>kept");

    const std::string path = ::testing::TempDir() + "/obby-log-test.txt";
    // OpenFile appends to a file that exists, so a leftover from an earlier run would break the
    // exact comparison below.
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    std::vector<std::string> seen;
    // Subscribers get the line without the "[error] " prefix that the file carries.
    Connection c = Log::OnLine().Subscribe([&](LogLevel, std::string_view line) { seen.emplace_back(line); });
    Log::Error("count {} of {}", 3, "x");
    Log::Info("<color=#00FF00>green</color>");
    Log::CloseFile();
    EXPECT_EQ(seen, (std::vector<std::string>{"count 3 of x", "<color=#00FF00>green</color>"}));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[error] count 3 of x\n[info] <color=#00FF00>green</color>\n");
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogTest, EachRunStartsWithItsHeaderAndOldRunsRotateAtTheSizeCap) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "obby-log-rotation";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "obby.log").string();
    Log::SetConsoleEnabled(false);

    // Small runs share the file, each behind its header.
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(Log::OpenFile(path, "==== run " + std::to_string(run)));
        Log::Info("played {}", run);
        Log::CloseFile();
    }
    EXPECT_EQ(ReadText(path), "==== run 1\n[info] played 1\n==== run 2\n[info] played 2\n");

    // A run that writes past the cap goes on in a fresh file; later runs push older files along
    // and the oldest beyond the kept ones goes.
    const std::string line(1000, 'x');
    for (int run = 3; run <= 7; ++run) {
        ASSERT_TRUE(Log::OpenFile(path, "==== run " + std::to_string(run)));
        // Counts message bytes only; prefixes and newlines come on top, so each of these runs is
        // sure to pass the cap.
        for (size_t written = 0; written < Log::kMaxFileBytes + 5000; written += line.size())
            Log::Info("{}", line);
        Log::CloseFile();
    }
    // The setting is shared by the whole process, so it is put back for later tests.
    Log::SetConsoleEnabled(true);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1 + Log::kKeptOldFiles);
    // These names fit a kKeptOldFiles of 3 and must change with it.
    for (const std::string& name : {path, path + ".1", path + ".2", path + ".3"})
        EXPECT_LE(fs::file_size(name), Log::kMaxFileBytes + line.size() + 100) << name;
    EXPECT_NE(ReadText(path + ".1").find("==== run 7\n"), std::string::npos)
        << "the last run's start is kept";
    EXPECT_FALSE(fs::exists(path + ".4"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
