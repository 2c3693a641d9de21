#pragma once
// The game's sound effects and music loop, made from oscillators, noise and envelopes, so the
// repository holds the recipe and a small set of generated WAV files (content/Audio/).
// Output is deterministic: the same build gives the same samples.
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace soundgen {

struct Sound {
    /// File name without extension ("jump" → content/Audio/jump.wav).
    std::string name;
    engine::PcmAudio audio;
};

/// Sample rate of the effects, in Hz.
inline constexpr int kEffectRate = 22050;
/// Sample rate of the music loop, in Hz (its content sits well below 8 kHz).
inline constexpr int kMusicRate = 16000;

engine::PcmAudio Jump();
engine::PcmAudio Land();
engine::PcmAudio Coin();
engine::PcmAudio Checkpoint();
engine::PcmAudio Click();
engine::PcmAudio Death();
engine::PcmAudio Whoosh();
/// A pane of glass shattering: a bright crack, then falling tinkles.
engine::PcmAudio GlassBreak();
/// A soft footstep on a hard floor (played every few tenths of a second, so quiet and short).
engine::PcmAudio Footstep();
/// Four bars at 120 beats per minute (8 s) that loop without a seam.
engine::PcmAudio CalmMusicLoop();
engine::PcmAudio DuskMusicLoop();
engine::PcmAudio FrostMusicLoop();

/// Every sound above, in a fixed order.
std::vector<Sound> GameSounds();

}  // namespace soundgen
