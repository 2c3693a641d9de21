#pragma once
#include <string>
#include <string_view>

namespace API::LogEvent {

class FirebaseAnaliticsExtension {
public:
    /// The service's form of an event name: every run of characters outside 0-9, a-z and A-Z
    /// becomes one "_", then all lower case ("skip_Stage" -> "skip_stage").
    static std::string ToFireBaseEvent(std::string_view eventName);
};

}  // namespace API::LogEvent
