#pragma once
// Player-wide settings of the toolkit, read and written straight through the settings store.
#include "engine/core/Event.h"
#include "toolkit/Datas/DateTime.h"
#include "toolkit/Datas/StoredKey.h"

namespace OrvikExtension {

class PlayerDatas {
public:
    // Stored keys and their defaults, declared once.
    static constexpr StoredKey<bool> kCanVibrate{"can_vibrate", true};    ///< vibration on (int 1/0)
    static constexpr StoredKey<bool> kIsRatedApp{"is_rated_app", false};  ///< sent to the store page to rate
    static constexpr StoredKey<int> kRateCount{"rate_count",
                                               0};  ///< times the rating prompt point was reached
    static constexpr StoredKey<DateTime> kLastTimeLogin{"last_time_login",
                                                        DateTime::MinValue()};  ///< last game start
    static constexpr StoredKey<int> kDayLogin{"day_login", 0};  ///< days on which the game was started

    static bool CanVibrate();
    /// Stores the switch and raises OnChangeVibrateSettingCallback with the value read back.
    static void SetCanVibrate(bool value);
    static bool IsRatedApp();
    static void SetIsRatedApp(bool value);
    static int RateCount();
    static void SetRateCount(int value);
    /// Local time of the last game start (0001-01-01 before the first).
    static DateTime LastTimeLogin();
    static void SetLastTimeLogin(const DateTime& value);
    static int DayLogin();
    static void SetDayLogin(int value);

    /// Raised after every write of CanVibrate, with the stored value (the vibration service listens).
    static inline engine::Event<bool> OnChangeVibrateSettingCallback;
};

}  // namespace OrvikExtension
