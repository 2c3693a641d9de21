/*
 * Holds the hand targets and fades both hands together. SetIK writes a target into the solver,
 * ToggleHandWeight picks the goal weight, and Update moves one shared weight toward it and writes
 * that to both effectors.
 */
#include "game/character/PlayerIKC2.h"

#include "engine/anim/BipedIK.h"
#include "engine/core/Time.h"

void PlayerIKC2::SetSolver(engine::BipedIK* solver) {
    ik.Reset(solver);
}

engine::IKEffector* PlayerIKC2::GetIKEffector(IKType type) const {
    engine::BipedIK* solver = ik.Get();
    if (!solver) return nullptr;
    return type == IKType::LeftHand ? &solver->leftHand : &solver->rightHand;
}

void PlayerIKC2::SetIK(IKType type, engine::Vec3 position, engine::Quat rotation) {
    if (engine::IKEffector* effector = GetIKEffector(type)) {
        effector->position = position;
        effector->rotation = rotation;
    }
}

void PlayerIKC2::Update() {
    engine::BipedIK* solver = ik.Get();
    if (!solver) return;
    // The clamp prevents overshoot on a long frame: at the default rate 12, a 0.02 s frame closes
    // 24 % of the gap and one of 0.1 s closes all of it.
    const float f = engine::Clamp01(engine::Time::deltaTime() * handWeightChange);
    currentHandWeight += (targetHandWeight - currentHandWeight) * f;
    for (engine::IKEffector* e : {&solver->leftHand, &solver->rightHand}) {
        e->positionWeight = currentHandWeight;
        e->rotationWeight = currentHandWeight;
    }
}
