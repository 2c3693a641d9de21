/*
 * Refills a counted inventory by wall-clock time, also across the time the game is closed. No
 * timer runs here: Refill works out the units due from a stored start time, adds them and moves
 * the start forward. TryConsume refills first, and OnComsume restarts the countdown when the
 * inventory drops below full.
 */
#include "game/collection/LimitedInventory.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

using OrvikExtension::DateTime;
using OrvikExtension::DateTimeKind;

bool LimitedInventory::IsFull() const {
    return Quantity() >= MaxQuantity;
}

std::string LimitedInventory::FormatStart(const DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

std::optional<DateTime> LimitedInventory::ParseStart(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int consumed = 0;
    // %n records how far the scan got; comparing it with the length refuses text with anything
    // after the seconds.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    const DateTime parsed(year, month, day, hour, minute, second, DateTimeKind::Local);
    // The constructor clamps out-of-range parts; a text that needed clamping is not ours.
    if (FormatStart(parsed) != text) return std::nullopt;
    return parsed;
}

DateTime LimitedInventory::TimeStartCountDownHeart() const {
    const std::string text = engine::Prefs::GetString(TIME_KEY());
    if (text.empty()) return DateTime::Now();
    if (std::optional<DateTime> start = ParseStart(text)) return *start;
    engine::Log::Error("stored refill start '{}' of inventory '{}' cannot be read; counting from now", text,
                       ID);
    return DateTime::Now();
}

void LimitedInventory::SetTimeStartCountDownHeart(const DateTime& start) {
    engine::Prefs::SetString(TIME_KEY(), FormatStart(start));
}

int LimitedInventory::Refill() {
    const int count = Quantity();
    // The old start is left as it is while full; OnComsume replaces it when a unit goes missing.
    if (count >= MaxQuantity) return 0;
    if (TimeRefill <= 0) {
        engine::Log::Error("inventory '{}': TimeRefill must be above 0 (it is {}); it never refills", ID,
                           TimeRefill);
        return 0;
    }
    const DateTime now = DateTime::Now();
    const DateTime start = TimeStartCountDownHeart();
    // Whole seconds, cut towards zero; nothing counts while the start lies in the future.
    const long long seconds = now > start ? (now.Ticks() - start.Ticks()) / DateTime::kTicksPerSecond : 0;
    // With TimeRefill 600, a count of 2 out of 5 and 1500 seconds passed, 2 units are due: the
    // count becomes 4, the start moves on by 1200 seconds and the result is 300. Moving by whole
    // units keeps the leftover 300 seconds for the next unit.
    const long long units = seconds / TimeRefill;
    const long long refilled = std::min<long long>(count + units, MaxQuantity);
    // Written quietly, so a display has to read the count after calling Refill.
    StoreQuantity(static_cast<int>(refilled));
    // Stored also when nothing refilled, so the first call fixes the start.
    SetTimeStartCountDownHeart(start.AddSeconds(static_cast<double>(units * TimeRefill)));
    return static_cast<int>(std::max<long long>(0, TimeRefill - seconds % TimeRefill));
}

bool LimitedInventory::TryConsume(int quantity) {
    // Units already due are added first, so they can be spent now, and fullness is noted before
    // the count drops.
    Refill();
    wasFull_ = IsFull();
    return InventoryData::TryConsume(quantity);
}

void LimitedInventory::OnComsume() {
    // From full to below full: the first missing unit starts refilling now.
    if (wasFull_ && !IsFull()) SetTimeStartCountDownHeart(DateTime::Now());
}
