/*
 * Ties the panel's visibility to one stored flag; Start only connects the button, so CheckShow
 * must be called separately.
 */
#include "game/screens/TutorialManagerC2.h"

#include "engine/core/GameObject.h"
#include "toolkit/Datas/PrefsExtension.h"

void TutorialManagerC2::Start() {
    if (engine::ui::Button* b = closeButton.Get()) listeners() += b->onClick.Subscribe([this] { Close(); });
}

bool TutorialManagerC2::WasClosed() const {
    // A flag never stored reads as false, so a new player sees the panel.
    return OrvikExtension::PrefsExtension::GetBool(showKey, false);
}

void TutorialManagerC2::CheckShow() {
    gameObject()->SetActive(!WasClosed());
}

void TutorialManagerC2::Close() {
    gameObject()->SetActive(false);
    OrvikExtension::PrefsExtension::SetBool(showKey, true);
}
