#pragma once
// Static readers of the remote-configuration service's current value for a key.
#include <string>

namespace API::RemoteConfig {

class RemoteConfigHelper {
public:
    /// false when the value is not a boolean.
    static bool GetBool(const std::string& key);
    /// The service's whole-number value narrowed to int (0 when it is not one).
    static int GetInt(const std::string& key);
    /// The service's number narrowed to float (0 when it is not one).
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
};

}  // namespace API::RemoteConfig
