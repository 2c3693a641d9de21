#pragma once
// Reads fields of hand-written JSON content (models, clips, animator controllers) with a logged
// error naming the file, the object path and the field whenever a value is missing or of the
// wrong kind; the caller's default stands in and loading goes on. Nothing here throws.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::json;

class ContentReader {
public:
    /// Receives "<where>.<field>" and the message instead of the log (the content validator).
    using Sink = std::function<void(std::string_view path, std::string_view message)>;

    /// `source` names the file in messages ("content/Animations/Character.json").
    explicit ContentReader(std::string source, Sink sink = {})
        : source_(std::move(source)), sink_(std::move(sink)) {}

    const std::string& source() const { return source_; }
    int errorCount() const { return errors_; }

    /// Logs "<source>: <where>.<field>: <message>" as an error.
    void Error(std::string_view where, std::string_view field, std::string_view message);

    bool ReadBool(const Json& obj, std::string_view where, const char* field, bool fallback);
    float ReadFloat(const Json& obj, std::string_view where, const char* field, float fallback);
    int ReadInt(const Json& obj, std::string_view where, const char* field, int fallback);
    std::string ReadString(const Json& obj, std::string_view where, const char* field, std::string fallback);
    /// [x, y, z]; a single number n reads as (n, n, n).
    Vec3 ReadVec3(const Json& obj, std::string_view where, const char* field, Vec3 fallback);
    /// "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
    Color ReadColor(const Json& obj, std::string_view where, const char* field, Color fallback);

    /// The same conversions for a value that is already in hand (array elements).
    bool ToVec3(const Json& value, Vec3& out) const;
    bool ToColor(const Json& value, Color& out) const;

private:
    std::string source_;
    Sink sink_;
    int errors_ = 0;
};

}  // namespace engine
