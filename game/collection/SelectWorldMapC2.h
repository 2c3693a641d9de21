#pragma once
// The start marker of a world-selection map: when it starts it places the character on
// startPoint (the camera refocused) and activates it.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class SelectWorldMapC2 : public engine::Component {
public:
    engine::Transform* startPoint = nullptr;

    void Start() override;
};
