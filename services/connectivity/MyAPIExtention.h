#pragma once
// Text clean-up for values read from remote configuration.
#include <optional>
#include <string>

namespace API {

class MyAPIExtention {
public:
    /// The text without carriage returns (line feeds stay); a missing input gives "".
    static std::string CheckCorrect(const std::optional<std::string>& input);
};

}  // namespace API
