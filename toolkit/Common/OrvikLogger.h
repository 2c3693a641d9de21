#pragma once
// Coloured lines in the engine's log: "<color=#RRGGBB>content</color>" (alpha left out). The
// services colour their tags with it: magenta FF00FF for the ad manager, green 00FF00 for
// analytics and the start-up line, yellow FFEB04 for remote configuration and sheet values.
#include <string_view>

#include "engine/core/Color.h"

namespace OrvikExtension {

class OrvikLogger {
public:
    /// Writes `content` in `color` as an information line; `content` is written as it is
    /// (braces are not format placeholders).
    static void Log(std::string_view content, engine::Color color);
};

}  // namespace OrvikExtension
