/*
 * Hands each surviving player back through its own Recyle, then drops the caller's weak
 * references.
 */
#include "toolkit/Audio/AudioExtension.h"

namespace OrvikExtension::Audio {

void AudioExtension::Recyle(std::vector<engine::WeakRef<AudioItem>>& items) {
    for (auto& item : items)
        if (AudioItem* player = item.Get()) player->Recyle();
    items.clear();
}

}  // namespace OrvikExtension::Audio
