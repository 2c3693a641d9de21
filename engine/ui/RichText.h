#pragma once
// Colour markup in interface texts: "<color=#RRGGBB>", "<color=#RRGGBBAA>" or a colour name
// ("red", "green", "blue", "white", "black", "yellow", "cyan", "magenta", "orange", "grey")
// up to "</color>", nested. "<b>", "<i>" and "<size=N>" with their closing tags are accepted
// and dropped (one font, one size per text). Anything that does not parse as a tag stays in the
// text as it is written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

struct RichText {
    /// The text without its markup (UTF-8).
    std::string plain;
    /// The colour of each code point of `plain` (nothing: the text's own colour).
    std::vector<std::optional<Color>> colors;

    static RichText Parse(std::string_view text);
};

}  // namespace engine::ui
