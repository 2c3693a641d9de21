#pragma once
// Text helpers the toolkit's formats share.
#include <string>
#include <string_view>

namespace OrvikExtension {

class StringExtension {
public:
    /// `text` with `fill` put in front of it as many times as `width` exceeds the text's length
    /// (in bytes); nothing when the text is already that long or longer. PadLeft("5", 2, "0")
    /// is "05"; PadLeft("100", 2, "0") stays "100".
    static std::string PadLeft(std::string_view text, int width, std::string_view fill);
};

}  // namespace OrvikExtension
