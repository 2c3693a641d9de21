/*
 * Switches between the area's ordinary music and its victory music, and toggles the effect, as the
 * player's collider stays in or leaves the zone.
 */
#include "game/stage/TriggerWin.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/stage/TagNamesC2.h"
#include "toolkit/Audio/AudioManager.h"

namespace {
void ChangeMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    // Without an audio manager or a clip nothing is requested, so an unassigned clip leaves the
    // current music alone.
    if (auto* audio = OrvikExtension::Audio::AudioManager::Ins(); audio && clip)
        audio->ChangeBGMusic(clip, false);
}
}  // namespace

void TriggerWin::Start() {
    ChangeMusic(bgSound);
}

void TriggerWin::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    // The stay callback repeats while the player is inside, so this request repeats too.
    ChangeMusic(bgWinSound);
    if (engine::GameObject* vfx = VFXWin.Get()) vfx->SetActive(true);
}

void TriggerWin::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    ChangeMusic(bgSound);
    if (engine::GameObject* vfx = VFXWin.Get()) vfx->SetActive(false);
}
