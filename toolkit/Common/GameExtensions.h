#pragma once
// The toolkit's start-up, run once per application start after the first scene's objects are
// created and before they start.
#include "toolkit/Datas/DateTime.h"

namespace OrvikExtension {

class GameExtensions {
public:
    /// This start is the first on its calendar day (set by OnGameStart; the analytics logger
    /// reads it when it starts).
    static inline bool IsFirstSessionInDay = false;

    /// Logs "OrvikExtension init game" in green, asks for the screen's refresh rate as the
    /// frame rate, keeps the screen awake, and counts the first start of the day: when today
    /// is a later calendar date than the stored "last_time_login", IsFirstSessionInDay is set
    /// and "day_login" grows by 1; "last_time_login" becomes now in every case.
    static void OnGameStart();
    /// The same with `now` as the device's local time (replays and tests).
    static void OnGameStart(const DateTime& now);
};

}  // namespace OrvikExtension
