#pragma once
// The services' tagged, coloured log lines: "<tag><text>" through OrvikLogger when the owner's
// showLog switch is on. Keys and tokens never go through here.
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "toolkit/Common/OrvikLogger.h"

namespace API {

inline constexpr engine::Color kAdLogColor{1.f, 0.f, 1.f};                        // FF00FF
inline constexpr engine::Color kFirebaseLogColor{0.f, 1.f, 0.f};                  // 00FF00
inline constexpr engine::Color kRemoteLogColor{1.f, 235.f / 255.f, 4.f / 255.f};  // FFEB04

inline void ServiceLog(bool showLog, std::string_view tag, engine::Color color, std::string_view text) {
    if (!showLog) return;
    std::string line;
    line.reserve(tag.size() + text.size());
    line.append(tag).append(text);
    OrvikExtension::OrvikLogger::Log(line, color);
}

}  // namespace API
