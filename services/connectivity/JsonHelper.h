#pragma once
// Reads a bare JSON array through a reader that only accepts objects: the text is wrapped as
// {"array": <text>} and read into Wrapper<T>.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace API {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    /// The elements of the array in `json`; none (logged) when it is not an array of T.
    template <class T>
    static std::vector<T> getJsonArray(std::string_view json) {
        const std::string wrapped = "{ \"array\": " + std::string(json) + "}";
        const nlohmann::json object = nlohmann::json::parse(wrapped, nullptr, false);
        if (object.is_discarded() || !object["array"].is_array()) {
            engine::Log::Error("JsonHelper: the text is not a JSON array");
            return {};
        }
        try {
            Wrapper<T> wrapper{object["array"].get<std::vector<T>>()};
            return wrapper.array;
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("JsonHelper: the array's elements cannot be read: {}", e.what());
            return {};
        }
    }
};

}  // namespace API
