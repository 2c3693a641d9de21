#pragma once
// A reset trigger: the character entering it sends `transporter` back to its start.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/course/TransporterC2.h"

class TransportReseterC2 : public engine::Component {
public:
    /// The transporter reset.
    engine::WeakRef<TransporterC2> transporter;

    void OnTriggerEnter(engine::Collider& other) override;
};
