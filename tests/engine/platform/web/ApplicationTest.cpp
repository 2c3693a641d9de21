// Opening addresses (only web and store addresses, never through a shell) and the screen-sleep
// switch, headless.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// The list of opened addresses is static state that outlives a test, so SetUp empties it. Error
// lines go to `errors`; lines of every other level, warnings included, go to `infos`.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ClearOpenedUrls();
        lines = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : infos).emplace_back(line);
        });
    }
    std::vector<std::string> errors, infos;
    Connection lines;
};

TEST_F(ApplicationTest, OnlyWebAndStoreAddressesOpen) {
    // Beyond the scheme itself, the table pins that its case does not matter, that a web address
    // needs a host, and that white space is refused even at the very end.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.obby", true},
        {"HTTP://example.org/", true},
        {"market://details?id=com.example.obby", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https:", false},
        {"https:///no-host", false},
        {"http://exa mple.org", false},  // white space could split a command line
        {"https://example.org/\n", false},
        {"/usr/bin/xdg-open", false},
        {"", false},
    };
    std::vector<std::string> accepted;
    for (auto [url, ok] : cases) {
        EXPECT_EQ(Application::OpenURL(url), ok) << url;
        if (ok) accepted.emplace_back(url);
    }
    // Compares the whole list in order, so a refused address must leave no entry.
    EXPECT_EQ(Application::openedUrls(), accepted);
    // One error line per refusal: 12 cases less 3 accepted leaves 9.
    EXPECT_EQ(errors.size(), std::size(cases) - accepted.size());
}

TEST_F(ApplicationTest, HeadlessOpeningIsLoggedWithoutTheQuery) {
    ASSERT_TRUE(Application::isHeadless()) << "no video subsystem in unit tests";
    EXPECT_TRUE(Application::OpenURL("https://sheets.example.com/v4/spreadsheets/abc/values/A1?key=SECRET"));
    ASSERT_EQ(infos.size(), 1u);
    // The question mark stays and everything behind it becomes three dots.
    EXPECT_NE(infos[0].find("https://sheets.example.com/v4/spreadsheets/abc/values/A1?..."),
              std::string::npos);
    EXPECT_EQ(infos[0].find("SECRET"), std::string::npos);
    // The refusal path writes its own log line, which must hide the query as well.
    Application::OpenURL("ftp://host/?key=SECRET");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("SECRET"), std::string::npos);
}

TEST_F(ApplicationTest, ScreenStaysAwakeOnlyWhileAskedToNeverSleep) {
    // ApplyScreenSleep is expected to return the state it has just applied, so each call is
    // checked against isScreenSaverDisabled.
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    EXPECT_TRUE(Application::ApplyScreenSleep());
    EXPECT_TRUE(Application::isScreenSaverDisabled());
    Screen::SetSleepTimeout(30);
    EXPECT_FALSE(Application::ApplyScreenSleep());
    EXPECT_FALSE(Application::isScreenSaverDisabled());
    // The timeout is static too and would otherwise carry over into later tests.
    Screen::SetSleepTimeout(0);
}

}  // namespace
}  // namespace engine
