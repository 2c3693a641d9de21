/*
 * Draws a random clip from a sound list, giving null when the list is empty.
 */
#include "game/character/CharacterSoundConfigW.h"

#include "engine/core/Random.h"

CharacterSoundConfigW::Clip CharacterSoundConfigW::PickRandom(const std::vector<Clip>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}
