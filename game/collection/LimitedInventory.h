#pragma once
// An inventory with a full count that refills one unit every TimeRefill seconds of wall-clock
// time, also while the game is closed ("hearts"). The refill start is stored as local time to
// the second under "TIME_START_COUNT_DOWN_KEY" + ID, as "YYYY-MM-DD HH:MM:SS".
//
// When the refill start is set: at the consumption that takes the count from full (or more) to
// below full, to that moment; that is when the first missing unit starts refilling. A
// consumption while already below full keeps the running start, and Refill moves the start on
// by whole refilled units. (The literal rule, "set it when the count is still full after the
// consumption", would leave a stale start behind the first missing unit and hand out units
// nobody waited for.)
//
// Wall-clock time is the toolkit's DateTime::Now() (the engine's clock: fixed and advancing
// with the simulation in headless and replay runs). A clock turned back puts the start in the
// future, which stops refilling until the clock passes it again.
#include <optional>
#include <string>

#include "game/collection/InventoryData.h"
#include "toolkit/Datas/DateTime.h"

class LimitedInventory : public InventoryData {
public:
    static constexpr const char* TIME_START_COUNT_DOWN_KEY = "TIME_START_COUNT_DOWN_KEY";

    /// The full count.
    int MaxQuantity = 5;
    /// Seconds of wall-clock time per refilled unit; must be above 0 (the validator refuses
    /// others, and Refill treats them as "never refills").
    int TimeRefill = 600;

    std::string TIME_KEY() const { return TIME_START_COUNT_DOWN_KEY + ID; }
    /// Count >= MaxQuantity.
    bool IsFull() const;
    /// The stored refill start; the current local time when none is stored (reading stores
    /// nothing).
    OrvikExtension::DateTime TimeStartCountDownHeart() const;
    void SetTimeStartCountDownHeart(const OrvikExtension::DateTime& start);

    /// Brings the count up to date (quietly, at most MaxQuantity) and returns the seconds until
    /// the next unit; 0 when full.
    int Refill();

    /// Brings the count up to date first, so the units refilled meanwhile can be spent.
    bool TryConsume(int quantity) override;

    /// "YYYY-MM-DD HH:MM:SS" of a local time, and back (nothing for any other text).
    static std::string FormatStart(const OrvikExtension::DateTime& time);
    static std::optional<OrvikExtension::DateTime> ParseStart(const std::string& text);

protected:
    void OnComsume() override;

private:
    bool wasFull_ = false;  // set by TryConsume for OnComsume
};
