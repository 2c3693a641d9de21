#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogTest, MarkupBecomesAnsiAndStaysInFileAndSinks) {
    EXPECT_EQ(Log::MarkupToAnsi("<color=#FF00FF>[Ad Manager] hi</color>"), "\x1b[38;2;255;0;255m[Ad Manager] hi\x1b[0m");
    EXPECT_EQ(Log::MarkupToAnsi("<color=#XYZ>kept"), "<color=#XYZ>kept");

    const std::string path = ::testing::TempDir() + "/obby-log-test.txt";
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    std::vector<std::string> seen;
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

}  // namespace
}  // namespace engine
