#pragma once
// The three groups of the game's mixer that sounds are routed to and whose volumes the player
// sets.
#include <string>

namespace OrvikExtension::Audio {

enum class AudioMixerGroupType { Master = 0, BgMusic = 1, SFX = 2 };

/// The member's name: "Master", "BgMusic", "SFX"; any other value as its decimal number.
/// Stored settings keys are built from it.
std::string AudioMixerGroupTypeName(AudioMixerGroupType type);

}  // namespace OrvikExtension::Audio
