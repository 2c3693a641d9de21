#pragma once
// A unique id on an object: designers keep the id in the template; ResetID gives a fresh one.
#include <string>

#include "engine/core/Component.h"

namespace OrvikExtension {

class Identificator : public engine::Component {
public:
    /// 32 lower-case hexadecimal digits of a random (version 4) GUID, no separators; empty until set.
    std::string UniqueID;

    /// Gives UniqueID a fresh random value.
    void ResetID() { UniqueID = NewGuid(); }
    /// A new random GUID as 32 hexadecimal digits, from the system's random source.
    static std::string NewGuid();
};

}  // namespace OrvikExtension
