/*
 * Rewrites event names into lower-case letters, digits and single underscores.
 */
#include "services/analytics/FirebaseAnaliticsExtension.h"

namespace API::LogEvent {

namespace {
bool IsPlain(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

// An underscore in the input counts as a separator too, and separators at either end are kept as
// one: "Show__Ads 12!" gives "show_ads_12_". An empty name stays empty.
std::string FirebaseAnaliticsExtension::ToFireBaseEvent(std::string_view eventName) {
    std::string out;
    out.reserve(eventName.size());
    bool inRun = false;
    for (const char c : eventName) {
        if (IsPlain(c)) {
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            inRun = false;
        } else if (!inRun) {
            out += '_';
            inRun = true;
        }
    }
    return out;
}

}  // namespace API::LogEvent
