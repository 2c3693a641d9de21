#include <limits>

#include "ToolkitTestSupport.h"
#include "engine/core/Screen.h"
#include "toolkit/Common/GameExtensions.h"
#include "toolkit/Datas/PlayerDatas.h"

namespace OrvikExtension::test {
namespace {

using GameStartTest = ToolkitTest;

DateTime Local(int y, int m, int d, int h, int mi) {
    return DateTime(y, m, d, h, mi, 0, DateTimeKind::Local);
}

TEST_F(GameStartTest, StartUpLogsInGreenAndSetsTheScreen) {
    engine::Screen::SetRefreshRate(90);
    engine::Screen::SetSleepTimeout(30);
    GameExtensions::OnGameStart();
    EXPECT_EQ(engine::Screen::targetFrameRate(), 90);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "<color=#00FF00>OrvikExtension init game</color>");
    engine::Screen::SetRefreshRate(60);
}

TEST_F(GameStartTest, DayLoginCountsCalendarDaysWithAtLeastOneStart) {
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    struct Start {
        DateTime now;
        bool firstOfDay;
        int dayLogin;
    };
    const Start starts[] = {
        {Local(2024, 3, 9, 22, 0), true, 1},    // the very first start counts
        {Local(2024, 3, 9, 23, 59), false, 1},  // same day
        {Local(2024, 3, 10, 0, 5), true, 2},    // after midnight (and into summer time)
        {Local(2024, 3, 10, 18, 0), false, 2},
        {Local(2024, 3, 8, 12, 0), false, 2},  // the clock went back: not a new day
        {Local(2024, 3, 9, 12, 0), true, 3},   // compared with the last start, not the latest date
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.now.ToIsoString());
        RestartStore();  // each start is a new run of the game
        GameExtensions::OnGameStart(s.now);
        EXPECT_EQ(GameExtensions::IsFirstSessionInDay, s.firstOfDay);
        EXPECT_EQ(PlayerDatas::DayLogin(), s.dayLogin);
        EXPECT_EQ(PlayerDatas::LastTimeLogin().Ticks(), s.now.Ticks());
    }
}

TEST_F(GameStartTest, DayLoginComparesDatesInTheZoneOfEachStart) {
    // The last start is kept as an instant and read back in the zone the device has now, so a
    // trip across zones compares both starts on today's local calendar.
    constexpr const char* kIndia = "<+0530>-5:30";
    constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
    struct Start {
        const char* zone;
        int day, hour, minute;  // local, January 2024
        bool firstOfDay;
        int dayLogin;
    };
    const Start starts[] = {
        {kIndia, 10, 0, 30, true, 1},    // 2024-01-09 19:00 UTC
        {kNewYork, 9, 20, 0, false, 1},  // 01:00 UTC on the 10th; the last start reads 09 14:00 here
        {kNewYork, 10, 7, 0, true, 2},   // a new day in New York
        {kIndia, 10, 20, 0, false, 2},   // 14:30 UTC; the last start reads 10 17:30 here
        {kIndia, 11, 6, 0, true, 3},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(std::string(s.zone) + " " + std::to_string(s.day));
        ScopedTimeZone zone(s.zone);
        RestartStore();
        GameExtensions::OnGameStart(Local(2024, 1, s.day, s.hour, s.minute));
        EXPECT_EQ(GameExtensions::IsFirstSessionInDay, s.firstOfDay);
        EXPECT_EQ(PlayerDatas::DayLogin(), s.dayLogin);
    }
}

TEST_F(GameStartTest, ADayLoginCountAtItsLargestStaysThere) {
    PlayerDatas::SetDayLogin(std::numeric_limits<int>::max());
    GameExtensions::OnGameStart(Local(2024, 3, 9, 22, 0));
    EXPECT_TRUE(GameExtensions::IsFirstSessionInDay);
    EXPECT_EQ(PlayerDatas::DayLogin(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace OrvikExtension::test
