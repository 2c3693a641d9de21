#pragma once
// Placed on an object in a template or scene: keeps the root of its hierarchy across scene loads.
#include "engine/core/Component.h"

namespace OrvikExtension {

class DontDestroyTag : public engine::Component {
public:
    void Awake() override;
};

}  // namespace OrvikExtension
