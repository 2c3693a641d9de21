/*
 * Encodes booleans, date-times, vectors and colours into the ints, floats and strings the settings
 * store holds, and decodes them again. Each setter and getter pair must agree on the key suffixes
 * and text form, since saved data depends on both. String readers treat empty text as "not set"
 * and return the default silently, while text that fails to decode goes through ReportUnreadable
 * first.
 */
#include "toolkit/Datas/PrefsExtension.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "toolkit/Datas/JsonDateTime.h"

namespace OrvikExtension {

namespace {
std::string Suffixed(std::string_view key, const char* suffix) {
    return std::string(key) + suffix;
}
}  // namespace

namespace {

/// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", the "#" required; nothing on anything else.
std::optional<engine::Color> FromHtmlColor(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    // Only the four-digit form needs expanding here; other lengths go to FromHex as they are.
    if (text.size() != 4) return engine::Color::FromHex(text);
    // "#RGBA": each digit stands for itself doubled, as in "#RGB".
    std::string doubled;
    // "F80C" becomes "FF8800CC".
    for (char c : text) doubled.append(2, c);
    return engine::Color::FromHex(doubled);
}

}  // namespace

void PrefsExtension::ReportUnreadable(std::string_view key, std::string_view kind, std::string_view why) {
    engine::Log::Error("stored {} '{}' cannot be read ({}); using its default", kind, key, why);
}

void PrefsExtension::SetBool(std::string_view key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

bool PrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    // The default travels as 1 or 0 so that one comparison covers both cases; a stored 2 reads as
    // false.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsExtension::SetDateTime(std::string_view key, const DateTime& value) {
    const nlohmann::json json = JsonDateTime(value);
    engine::Prefs::SetString(key, json.dump());
}

DateTime PrefsExtension::GetDateTime(std::string_view key, const DateTime& defaultValue) {
    const std::string text = engine::Prefs::GetString(key);
    if (text.empty()) return defaultValue;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing,
    // which the next test catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // The order matters: reading a missing member of a const JSON object with [] is undefined, so
    // the object and "value" checks must come before the type check.
    if (json.is_discarded() || !json.is_object() || !json.contains("value") ||
        !json["value"].is_number_integer()) {
        ReportUnreadable(key, "date-time", "expected {\"value\": <integer>}");
        return defaultValue;
    }
    JsonDateTime record;
    record.value = json["value"].get<std::int64_t>();
    const std::optional<DateTime> decoded = record.ToDateTime();
    // Well-formed JSON can still carry a number whose ticks lie beyond year 9999, so decoding is
    // checked separately.
    if (!decoded) {
        ReportUnreadable(key, "date-time", "ticks out of range");
        return defaultValue;
    }
    return *decoded;
}

void PrefsExtension::SetVector3(std::string_view key, engine::Vec3 vect) {
    // The vector takes three separate entries, so removing or renaming one means handling all
    // three suffixed keys.
    engine::Prefs::SetFloat(Suffixed(key, "_x"), vect.x);
    engine::Prefs::SetFloat(Suffixed(key, "_y"), vect.y);
    engine::Prefs::SetFloat(Suffixed(key, "_z"), vect.z);
}

engine::Vec3 PrefsExtension::GetVector3(std::string_view key, engine::Vec3 defaultVector) {
    return {engine::Prefs::GetFloat(Suffixed(key, "_x"), defaultVector.x),
            engine::Prefs::GetFloat(Suffixed(key, "_y"), defaultVector.y),
            engine::Prefs::GetFloat(Suffixed(key, "_z"), defaultVector.z)};
}

void PrefsExtension::SetColor(std::string_view key, engine::Color value) {
    // The "#" is added here because FromHtmlColor rejects text without it.
    engine::Prefs::SetString(key, "#" + value.ToHexRGBA());
}

engine::Color PrefsExtension::GetColor(std::string_view key, engine::Color defaultValue) {
    const std::string text = engine::Prefs::GetString(key);
    if (text.empty()) return defaultValue;
    if (std::optional<engine::Color> color = FromHtmlColor(text)) return *color;
    ReportUnreadable(key, "colour", "not #RGB, #RGBA, #RRGGBB or #RRGGBBAA");
    return defaultValue;
}

}  // namespace OrvikExtension
