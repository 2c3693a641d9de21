/*
 * Turns the character's entry into the trigger into an offer in the gift popup, filled from the
 * subclass's answers, and runs the subclass's Get when the popup calls back.
 */
#include "game/collection/GetPointC2.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/screens/GiftGUIParkour.h"
#include "game/stage/TagNamesC2.h"
#include "toolkit/GUI/GUIController.h"

void GetPointC2::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    GiftGUIParkour* gift = OrvikExtension::GUI::GUIController::Ins()->Open<GiftGUIParkour>();
    if (!gift) return;
    // The popup can outlive the point, so its callback holds a weak reference and does nothing
    // once the point is gone.
    engine::WeakRef<GetPointC2> self(this);
    gift->SetUp(ID(), Name(), Description(), Price(), Avatar(), false, [self] {
        if (GetPointC2* me = self.Get()) me->Get();
    });
}

void GetPointC2::ShowMain(bool show) {
    if (engine::GameObject* stand = main.Get()) stand->SetActive(show);
}

engine::GameObject* GetPointC2::CreateModel(const engine::GameObject* model) {
    if (!model) return nullptr;
    return engine::Instantiate(model, modelParent ? modelParent : transform());
}
