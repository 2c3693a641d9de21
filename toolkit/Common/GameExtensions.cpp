#include "toolkit/Common/GameExtensions.h"

#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Screen.h"
#include "toolkit/Common/OrvikLogger.h"
#include "toolkit/Datas/DateTimeExtension.h"
#include "toolkit/Datas/PlayerDatas.h"

namespace OrvikExtension {

void GameExtensions::OnGameStart() {
    OnGameStart(DateTime::Now());
}

void GameExtensions::OnGameStart(const DateTime& now) {
    OrvikLogger::Log("OrvikExtension init game", engine::Color::Green());

    // Frame pacing and screen: the display's own rate, and no dimming during play.
    engine::Screen::SetTargetFrameRate(engine::Screen::refreshRate());
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);

    // First start of the day (the very first start counts: the stored default is 0001-01-01).
    IsFirstSessionInDay = DateTimeExtension::IsDayAfter(now, PlayerDatas::LastTimeLogin());
    // A counter at its largest stays there (a stored value may have been edited).
    if (IsFirstSessionInDay && PlayerDatas::DayLogin() < std::numeric_limits<int>::max())
        PlayerDatas::SetDayLogin(PlayerDatas::DayLogin() + 1);
    PlayerDatas::SetLastTimeLogin(now);
}

}  // namespace OrvikExtension
