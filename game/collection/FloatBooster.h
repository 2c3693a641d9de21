#pragma once
// A boost that grows with a level: boostValue + levelIncreaseValue × level.
#include <string>

struct FloatBooster {
    float boostValue = 0.f;
    float levelIncreaseValue = 0.f;

    float GetBoostValue(int level) const {
        return boostValue + levelIncreaseValue * static_cast<float>(level);
    }
    /// "+" for a positive value, "" for zero or a negative one.
    std::string GetDescriptionPrefix(int level) const { return GetBoostValue(level) > 0.f ? "+" : ""; }
};
