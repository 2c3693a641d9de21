#pragma once
// A spring: every ground check of the character on it throws the character up (a forced jump of
// `force`), plays the spring's squash and the shared spring sound. It never grounds the
// character.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/character/IGroundObject.h"
#include "toolkit/Animations/SpringAnimation.h"

class SpringC2 : public engine::Component, public IGroundObject {
public:
    /// Upward velocity of the throw, units per second. Default 15.
    float force = 15.f;
    /// The squash played on each throw; taken from the same object when the spring starts.
    engine::WeakRef<OrvikExtension::Animation::SpringAnimation> anim;

    void Start() override;
    /// player->SupperJump(force), the squash, the shared spring clip.
    void OnPlayerLanded(PlayerW* player) override;
    /// Always true: the character is never grounded on a spring.
    bool IsSkipPlayerLanded(PlayerW* player) override;
};
