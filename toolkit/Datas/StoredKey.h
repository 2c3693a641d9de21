#pragma once
// A stored setting's key and default, declared once in its owner's table of keys:
//   static constexpr StoredKey<int> kRateCount{"rate_count", 0};  ///< rating prompts reached
#include <string_view>

namespace OrvikExtension {

template <class T>
struct StoredKey {
    std::string_view key;
    T defaultValue;
};

}  // namespace OrvikExtension
