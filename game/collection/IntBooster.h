#pragma once
// A whole-number boost that grows with a level: boostValue + levelIncreaseValue × level.
#include <string>

struct IntBooster {
    int boostValue = 0;
    int levelIncreaseValue = 0;

    int GetBoostValue(int level) const { return boostValue + levelIncreaseValue * level; }
    /// "+" for a positive value, "" for zero or a negative one.
    std::string GetDescriptionPrefix(int level) const { return GetBoostValue(level) > 0 ? "+" : ""; }
};
