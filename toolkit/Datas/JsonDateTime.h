#pragma once
// The stored record of a date-time: {"value": <64-bit binary form as a decimal integer>}.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "toolkit/Datas/DateTime.h"

namespace OrvikExtension {

struct JsonDateTime {
    /// DateTime::ToBinary of the carried date-time.
    std::int64_t value = 0;

    JsonDateTime() = default;
    explicit JsonDateTime(const DateTime& dateTime) : value(dateTime.ToBinary()) {}
    /// The carried date-time; nothing when `value` is not a valid binary form.
    std::optional<DateTime> ToDateTime() const { return DateTime::FromBinary(value); }
};

inline void to_json(nlohmann::json& j, const JsonDateTime& d) {
    j = nlohmann::json{{"value", d.value}};
}
/// Throws nlohmann::json::exception when "value" is missing or not an integer.
inline void from_json(const nlohmann::json& j, JsonDateTime& d) {
    j.at("value").get_to(d.value);
}

}  // namespace OrvikExtension
