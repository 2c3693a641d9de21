/*
 * Wraps a message in a colour tag, leaving any markup inside it unescaped, and writes it at
 * information level.
 */
#include "toolkit/Common/OrvikLogger.h"

#include <string>

#include "engine/core/Log.h"

namespace OrvikExtension {

void OrvikLogger::Log(std::string_view content, engine::Color color) {
    std::string line = "<color=#" + color.ToHexRGB() + ">";
    line += content;
    line += "</color>";
    engine::Log::Write(engine::LogLevel::Info, line);
}

}  // namespace OrvikExtension
