#pragma once
// The game's configuration record, held by the gameplay manager.
#include <memory>

#include "game/stage/BaseData.h"

namespace engine {
class AudioClip;
}

/// Sound clips shared by several course objects.
struct GameAudioConfig {
    /// Played when a spring throws the character.
    std::shared_ptr<engine::AudioClip> Spring;
};

class GameConfigsW : public BaseData {
public:
    /// Engine time scale while slow motion is on.
    float SlomoSpeed = 0.5f;
    GameAudioConfig Audio;
};
