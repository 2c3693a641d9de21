/*
 * Passes one activation along a chain of grounds: a landing consumes it here and hands it to
 * nextGround, while a revive puts each ground back independently of the others.
 */
#include "game/course/DisableObjectGround.h"

#include "game/character/PlayerW.h"

void DisableObjectGround::Start() {
    Active(defaultActive);
    listeners() += PlayerW::OnRevive.Subscribe([this] { ResetGround(); });
}

void DisableObjectGround::Active(bool active) {
    isActivated_ = active && target.Get() && nextGround.Get();
    ShowEffect(isActivated_);
}

void DisableObjectGround::OnPlayerLanded(PlayerW* /*player*/) {
    if (!isActivated_) return;
    if (engine::GameObject* t = target.Get()) t->SetActive(false);
    // Spent before the hand-over, so a ground linked to itself is not cleared again after
    // Active(true) has run.
    isActivated_ = false;
    ShowEffect(false);
    if (DisableObjectGround* next = nextGround.Get()) next->Active(true);
}

bool DisableObjectGround::IsSkipPlayerLanded(PlayerW* /*player*/) {
    return false;
}

void DisableObjectGround::ResetGround() {
    if (engine::GameObject* t = target.Get()) t->SetActive(true);
    Active(defaultActive);
}

void DisableObjectGround::ShowEffect(bool shown) {
    if (engine::GameObject* e = effect.Get()) e->SetActive(shown);
}
