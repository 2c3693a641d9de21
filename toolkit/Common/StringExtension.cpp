/*
 * Pads text on the left; the missing count is signed, so text longer than the width gives no fill.
 */
#include "toolkit/Common/StringExtension.h"

namespace OrvikExtension {

std::string StringExtension::PadLeft(std::string_view text, int width, std::string_view fill) {
    std::string out;
    const long missing = static_cast<long>(width) - static_cast<long>(text.size());
    for (long i = 0; i < missing; ++i) out += fill;
    out += text;
    return out;
}

}  // namespace OrvikExtension
