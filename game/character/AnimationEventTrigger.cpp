#include "game/character/AnimationEventTrigger.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void AnimationEventTrigger::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        listeners() += animator->onAnimationEvent.Subscribe([this](std::string_view name) {
            // The relay may run callbacks that change the animator; keep the name.
            const std::string event(name);
            PatchEvent(event);
        });
}
