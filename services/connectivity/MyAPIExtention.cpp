/*
 * Copies the text and strips its carriage returns in one pass, so "a\r\nb" becomes "a\nb".
 */
#include "services/connectivity/MyAPIExtention.h"

#include <algorithm>

namespace API {

std::string MyAPIExtention::CheckCorrect(const std::optional<std::string>& input) {
    if (!input) return {};
    std::string text = *input;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace API
