#pragma once
// Richer values on top of the settings store's ints, floats and strings. Keys are used as they
// are (no prefix, no hashing):
//   bool       int 1 or 0; reads true exactly when the stored int is 1 (a missing key reads
//              the default). A key holding a float or a string reads the default, as every
//              read of the wrong kind does (engine/platform/SettingsStore.h).
//   date-time  string {"value": <DateTime::ToBinary>}
//   3-vector   floats under key + "_x", "_y", "_z", each defaulting on its own
//   colour     string "#RRGGBBAA" (channels clamped to 0..1, scaled to 255, rounded); reads any
//              "#RGB", "#RRGGBB" or "#RRGGBBAA"
//   record     string: the record as a JSON object (its nlohmann to_json / from_json form).
//              Records that should survive added fields declare their form with
//              NLOHMANN_DEFINE_TYPE_*_WITH_DEFAULT, so missing members keep their defaults.
// An empty or missing string reads as the default; a stored text that cannot be read logs an
// error naming the key and reads as the default.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/platform/Prefs.h"
#include "toolkit/Datas/DateTime.h"

namespace OrvikExtension {

class PrefsExtension {
public:
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static void SetDateTime(std::string_view key, const DateTime& value);
    static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue = DateTime());

    static void SetVector3(std::string_view key, engine::Vec3 vect);
    static engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultVector = engine::Vec3(0.f));

    static void SetColor(std::string_view key, engine::Color value);
    static engine::Color GetColor(std::string_view key, engine::Color defaultValue = engine::Color::White());

    template <class T>
    static void SetValue(std::string_view key, const T& value) {
        const nlohmann::json json = value;
        engine::Prefs::SetString(key, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    template <class T>
    static T GetValue(std::string_view key, const T& defaultValue) {
        const std::string text = engine::Prefs::GetString(key);
        if (text.empty()) return defaultValue;
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            ReportUnreadable(key, "record", "not a JSON object");
            return defaultValue;
        }
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception& e) {
            ReportUnreadable(key, "record", e.what());
            return defaultValue;
        }
    }

    /// Logs one error line naming the key of a stored value that cannot be read.
    static void ReportUnreadable(std::string_view key, std::string_view kind, std::string_view why);
};

}  // namespace OrvikExtension
