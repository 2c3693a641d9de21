#pragma once
// How a 3-D sound fades with distance from the listener.
//   Logarithmic: full volume up to minDistance, then minDistance / distance; beyond maxDistance
//                it stays at the level it had at maxDistance. With minDistance 0 the sound is
//                silent anywhere but at the listener (the usual inverse-distance law).
//   Linear:      full volume up to minDistance, falling in a straight line to 0 at maxDistance,
//                silent beyond.
namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

/// Gain in 0..1 at `distance` world units (negative distances count as 0).
float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

}  // namespace engine
