#pragma once
// Helpers over lists of sound players.
#include <vector>

#include "engine/core/WeakRef.h"
#include "toolkit/Audio/AudioItem.h"

namespace OrvikExtension::Audio {

class AudioExtension {
public:
    /// Recycles every player of the list (players destroyed meanwhile are skipped), then
    /// empties the list.
    static void Recyle(std::vector<engine::WeakRef<AudioItem>>& items);
};

}  // namespace OrvikExtension::Audio
