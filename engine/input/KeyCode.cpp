/*
 * Converts keys to names and back through one table, built from ENGINE_KEY_CODES so that entry i
 * is the name of the KeyCode with value i.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define ENGINE_KEY_NAME(name) #name,
    ENGINE_KEY_CODES(ENGINE_KEY_NAME)
#undef ENGINE_KEY_NAME
};
}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    // KeyCode::Count is out of range too.
    if (i < 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<size_t>(i)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
