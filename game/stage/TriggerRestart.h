#pragma once
// A zone that offers to restart the whole game while the character stands in it.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class TriggerRestart : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
