#pragma once
// The character's sounds, a designer data record (Datas/Configs/CharacterSounds). The game
// plays footStepRunSounds, hardLandingSounds, climbSounds, deadSound and SupperJump.
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"

class CharacterSoundConfigW : public engine::Asset {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    /// Carried; nothing reads them (the footstep gap is PlayerW::walkCaller's), seconds.
    float footStepDelayWalk = 0.4f;
    float footStepDelayRun = 0.3f;
    std::vector<Clip> footStepWalkSounds;
    /// One is picked at random for each footstep.
    std::vector<Clip> footStepRunSounds;
    std::vector<Clip> landingSounds;
    /// One is picked at random for each hard landing.
    std::vector<Clip> hardLandingSounds;
    /// One is picked at random when a climb starts.
    std::vector<Clip> climbSounds;
    Clip deadSound;
    /// Played by PlayerW::SupperJump (springs).
    Clip SupperJump;

    /// A random clip of the list, or none for an empty list.
    static Clip PickRandom(const std::vector<Clip>& clips);
};
