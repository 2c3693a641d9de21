/*
 * Converts single JSON fields to C++ values for content loading. Each Read method looks its field
 * up and returns the fallback silently when the field is absent; a value that is present but does
 * not convert goes through Error, which counts it, and the fallback is returned as well. ToVec3
 * and ToColor do the vector and colour conversions and report nothing, so a caller using them
 * directly must act on the false they return.
 */
#include "engine/anim/ContentReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {
/// Finite and within a float's range (1e39 fits a double but becomes infinity as a float).
bool FitsFloat(double v) {
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}
}  // namespace

void ContentReader::Error(std::string_view where, std::string_view field, std::string_view message) {
    ++errors_;
    // A sink replaces the log rather than adding to it, and it gets the path without source_. With
    // an empty field the path is just `where`, with no trailing dot.
    if (sink_) {
        sink_(field.empty() ? std::string(where) : std::string(where) + "." + std::string(field), message);
        return;
    }
    if (field.empty())
        Log::Error("{}: {}: {}", source_, where, message);
    else
        Log::Error("{}: {}.{}: {}", source_, where, field, message);
}

bool ContentReader::ReadBool(const Json& obj, std::string_view where, const char* field, bool fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) {
        Error(where, field, "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

float ContentReader::ReadFloat(const Json& obj, std::string_view where, const char* field, float fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    // The type test comes first because get<double> throws on a string or object; the range is
    // tested on the double, before the narrowing below.
    if (!it->is_number() || !FitsFloat(it->get<double>())) {
        Error(where, field, "expected a number that fits a float");
        return fallback;
    }
    return it->get<float>();
}

int ContentReader::ReadInt(const Json& obj, std::string_view where, const char* field, int fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    // Non-negative whole numbers are parsed as unsigned, so they are compared as uint64: read as
    // int64, a huge one could turn negative and pass. 3000000000 is above 2147483647 and is
    // refused instead of being narrowed by get<int>.
    const bool fits =
        it->is_number_unsigned()
            ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : it->is_number_integer() && it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  it->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        // is_number_integer covers unsigned values too, so 3000000000 reports the range while 2.5,
        // and also 2.0, reports the kind.
        Error(where, field,
              it->is_number_integer() ? "whole number out of range" : "expected a whole number");
        return fallback;
    }
    return it->get<int>();
}

std::string ContentReader::ReadString(const Json& obj, std::string_view where, const char* field,
                                      std::string fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) {
        Error(where, field, "expected a string");
        return fallback;
    }
    return it->get<std::string>();
}

bool ContentReader::ToVec3(const Json& value, Vec3& out) const {
    if (value.is_number()) {
        if (!FitsFloat(value.get<double>())) return false;
        const float v = value.get<float>();
        out = Vec3(v);
        return true;
    }
    if (!value.is_array() || value.size() != 3) return false;
    // Filled aside and copied at the end, so [1, "x", 3] returns false with `out` untouched.
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number() || !FitsFloat(value[i].get<double>())) return false;
        v[i] = value[i].get<float>();
    }
    if (!IsFinite(v)) return false;
    out = v;
    return true;
}

bool ContentReader::ToColor(const Json& value, Color& out) const {
    if (value.is_string()) {
        auto c = Color::FromHex(value.get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // Alpha starts at 1, so [0.2, 0.4, 0.6] comes out opaque.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || !FitsFloat(value[i].get<double>())) return false;
        ch[i] = value[i].get<float>();
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

Vec3 ContentReader::ReadVec3(const Json& obj, std::string_view where, const char* field, Vec3 fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    Vec3 v = fallback;
    if (!ToVec3(*it, v)) {
        Error(where, field, "expected [x, y, z] numbers");
        return fallback;
    }
    return v;
}

Color ContentReader::ReadColor(const Json& obj, std::string_view where, const char* field, Color fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    Color c = fallback;
    if (!ToColor(*it, c)) {
        Error(where, field, "expected \"#RRGGBB\" or [r, g, b(, a)]");
        return fallback;
    }
    return c;
}

}  // namespace engine
