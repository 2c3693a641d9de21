#pragma once
// A hole detector: the character falling into it logs the analytics event "fall_into_hole". It
// changes nothing else.
#include "engine/core/Component.h"

class HoleCheckC2 : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
