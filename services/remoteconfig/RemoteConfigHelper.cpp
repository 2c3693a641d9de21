/*
 * Reads single remote values by key as plain types, asking the service again on each call. A value
 * that does not convert gives false or zero, which callers cannot tell from a real false or zero.
 */
#include "services/remoteconfig/RemoteConfigHelper.h"

#include <algorithm>
#include <limits>

#include "services/sdk/IRemoteConfigService.h"

namespace API::RemoteConfig {

namespace {
Sdk::ConfigValue Value(const std::string& key) {
    return Sdk::RemoteConfigService::Get().GetValue(key);
}
}  // namespace

bool RemoteConfigHelper::GetBool(const std::string& key) {
    return Value(key).BooleanValue().value_or(false);
}

int RemoteConfigHelper::GetInt(const std::string& key) {
    const long long value = Value(key).LongValue().value_or(0);
    // Clamping comes before the narrowing cast, so 3000000000 gives 2147483647 instead of a
    // wrapped negative number.
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float RemoteConfigHelper::GetFloat(const std::string& key) {
    return static_cast<float>(Value(key).DoubleValue().value_or(0.0));
}

std::string RemoteConfigHelper::GetString(const std::string& key) {
    return Value(key).StringValue();
}

}  // namespace API::RemoteConfig
