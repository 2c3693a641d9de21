/*
 * Compares dates by calendar day and renders durations as clock text. The float versions truncate
 * to whole seconds and pass on to the integer ones, and the hour format builds on the minute
 * format.
 */
#include "toolkit/Datas/DateTimeExtension.h"

#include <cmath>
#include <limits>

#include "toolkit/Common/StringExtension.h"

namespace OrvikExtension {

namespace {
std::string TwoDigits(int value) {
    return StringExtension::PadLeft(std::to_string(value), 2, "0");
}

// Truncation towards zero, without the undefined behaviour of casting huge or NaN floats.
int TruncateSeconds(float second) {
    if (!std::isfinite(second)) return 0;
    // The largest int rounds up to 2^31 as a float, so "greater or equal" also stops the first
    // value that would not fit.
    if (second >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (second <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(second);
}
}  // namespace

bool DateTimeExtension::IsDayAfter(const DateTime& current, const DateTime& compare) {
    // The first differing part decides: 2024-01-01 is after 2023-12-31 although its month and day
    // are smaller.
    if (current.Year() != compare.Year()) return current.Year() > compare.Year();
    if (current.Month() != compare.Month()) return current.Month() > compare.Month();
    return current.Day() > compare.Day();
}

std::string DateTimeExtension::GetMinuteFormat(int second) {
    return TwoDigits(second / 60) + ":" + TwoDigits(second % 60);
}

std::string DateTimeExtension::ToMinuteFormat(float second) {
    return GetMinuteFormat(TruncateSeconds(second));
}

std::string DateTimeExtension::GetHourFormat(int second) {
    return TwoDigits(second / 3600) + ":" + GetMinuteFormat(second % 3600);
}

std::string DateTimeExtension::GetHourFormat(float second) {
    return GetHourFormat(TruncateSeconds(second));
}

}  // namespace OrvikExtension
