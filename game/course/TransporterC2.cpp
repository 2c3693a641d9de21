#include "game/course/TransporterC2.h"

#include "engine/physics/Collider.h"
#include "game/character/PlayerW.h"
#include "game/stage/TagNamesC2.h"

void TransporterC2::Start() {
    ResetPosition();
    // Every transporter goes back to its start when the character comes back to life, so a
    // replay of the stage finds it waiting again.
    listeners() += PlayerW::OnRevive.Subscribe([this] { ResetPosition(); });
}

void TransporterC2::OnTriggerEnter(engine::Collider& other) {
    if (isMoved || !other.CompareTag(TagNamesC2::Player)) return;
    Go();
}

void TransporterC2::ResetPosition() {
    isMoved = false;
    SetGuide(true);
}

void TransporterC2::Go() {
    isMoved = true;
    SetGuide(false);
}

void TransporterC2::Back() {
    isMoved = true;
    SetGuide(false);
}

void TransporterC2::SetGuide(bool shown) {
    if (engine::GameObject* g = guide.Get()) g->SetActive(shown);
}
