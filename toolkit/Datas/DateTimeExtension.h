#pragma once
// Calendar comparisons and clock-style texts of durations.
#include <string>

#include "toolkit/Datas/DateTime.h"

namespace OrvikExtension {

class DateTimeExtension {
public:
    /// True when the calendar date of `current` is later than that of `compare` (years, then
    /// months, then days; times of day ignored). Kinds are not converted: both are read as the
    /// clock readings they hold.
    static bool IsDayAfter(const DateTime& current, const DateTime& compare);

    /// "MM:SS": minutes `second / 60` and seconds `second % 60`, each padded on the left with
    /// "0" to at least 2 characters (125 -> "02:05", 6000 -> "100:00"). Negative input keeps
    /// the signs integer division gives (-5 -> "00:-5").
    static std::string GetMinuteFormat(int second);
    /// GetMinuteFormat of `second` truncated towards zero (non-finite -> 0).
    static std::string ToMinuteFormat(float second);
    /// "HH:MM:SS": hours `second / 3600` padded to 2, then GetMinuteFormat(second % 3600)
    /// (3725 -> "01:02:05").
    static std::string GetHourFormat(int second);
    /// GetHourFormat of `second` truncated towards zero (non-finite -> 0).
    static std::string GetHourFormat(float second);
};

}  // namespace OrvikExtension
