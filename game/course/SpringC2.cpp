/*
 * Throws the character from the landing callback and answers with squash and sound. The throw
 * depends on the player alone, while the squash and the sound are each left out when what they
 * need is absent.
 */
#include "game/course/SpringC2.h"

#include "game/character/PlayerW.h"
#include "game/stage/GameConfigsW.h"
#include "game/stage/GameplayManagerW.h"
#include "toolkit/Audio/AudioManager.h"

void SpringC2::Start() {
    anim.Reset(GetComponent<OrvikExtension::Animation::SpringAnimation>());
}

void SpringC2::OnPlayerLanded(PlayerW* player) {
    player->SupperJump(force);
    if (auto* a = anim.Get()) a->Play({});
    auto* audio = OrvikExtension::Audio::AudioManager::Ins();
    GameplayManagerW* gm = GameplayManagerW::Ins();
    if (audio && gm && gm->configs) audio->PlaySFX(gm->configs->Audio.Spring);
}

bool SpringC2::IsSkipPlayerLanded(PlayerW* /*player*/) {
    return true;
}
