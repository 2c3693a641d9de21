#include "tools/soundgen/SoundGen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

/// Deterministic white noise in -1..1 (xorshift).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

engine::PcmAudio Blank(double seconds, int rate) {
    engine::PcmAudio a;
    a.channels = 1;
    a.sampleRate = rate;
    a.samples.assign(static_cast<size_t>(std::lround(seconds * rate)), 0.f);
    return a;
}

/// Scales so the loudest sample sits at `peak`.
void Normalise(engine::PcmAudio& a, float peak) {
    float max = 0.f;
    for (float s : a.samples) max = std::max(max, std::fabs(s));
    if (max <= 0.f) return;
    for (float& s : a.samples) s *= peak / max;
}

/// Attack in seconds, then exponential decay with the given time constant.
double Envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// Short raised-cosine fades at both ends, so no clip starts or stops with a click.
void Declick(engine::PcmAudio& a, double seconds) {
    const size_t n = std::min(a.samples.size() / 2, static_cast<size_t>(seconds * a.sampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g =
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n)));
        a.samples[i] *= g;
        a.samples[a.samples.size() - 1 - i] *= g;
    }
}

/// A bell-like tone: a sine with two softer partials.
double Bell(double phase) {
    return std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
}

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

engine::PcmAudio Jump() {
    // A quick upward sweep: reads as "up" without being shrill.
    engine::PcmAudio a = Blank(0.22, kEffectRate);
    double phase = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double hz = 280 + 520 * std::pow(t / 0.22, 0.6);
        phase += kTau * hz / kEffectRate;
        const double tone = std::sin(phase) + 0.25 * std::sin(3 * phase);
        a.samples[i] = static_cast<float>(tone * Envelope(t, 0.005, 0.08));
    }
    Normalise(a, 0.7f);
    Declick(a, 0.003);
    return a;
}

engine::PcmAudio Land() {
    // A low thump with a touch of grit from filtered noise.
    engine::PcmAudio a = Blank(0.18, kEffectRate);
    Noise noise(7);
    double phase = 0, lowpass = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        phase += kTau * (50 + 90 * std::exp(-t / 0.03)) / kEffectRate;
        lowpass += 0.15 * (noise.Next() - lowpass);
        const double body = std::sin(phase) * Envelope(t, 0.002, 0.05);
        const double grit = lowpass * Envelope(t, 0.001, 0.02);
        a.samples[i] = static_cast<float>(body + 0.6 * grit);
    }
    Normalise(a, 0.75f);
    Declick(a, 0.002);
    return a;
}

engine::PcmAudio Coin() {
    // The classic two-note pickup: B5 then E6.
    engine::PcmAudio a = Blank(0.35, kEffectRate);
    double phase = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const bool second = t >= 0.07;
        phase += kTau * (second ? NoteHz(88) : NoteHz(83)) / kEffectRate;
        // The second note carries on from the first one's level (same phase), so there is no step.
        const double env =
            second ? std::exp(-0.07 / 0.2) * std::exp(-(t - 0.07) / 0.09) : Envelope(t, 0.002, 0.2);
        a.samples[i] = static_cast<float>(Bell(phase) * env);
    }
    Normalise(a, 0.6f);
    Declick(a, 0.002);
    return a;
}

engine::PcmAudio Checkpoint() {
    // A rising C major arpeggio that rings out.
    engine::PcmAudio a = Blank(0.9, kEffectRate);
    const int notes[] = {72, 76, 79, 84};
    for (int n = 0; n < 4; ++n) {
        const double start = 0.1 * n;
        const double hz = NoteHz(notes[n]);
        for (size_t i = static_cast<size_t>(start * kEffectRate); i < a.samples.size(); ++i) {
            const double t = static_cast<double>(i) / kEffectRate - start;
            a.samples[i] += static_cast<float>(Bell(kTau * hz * t) * Envelope(t, 0.004, n == 3 ? 0.3 : 0.15));
        }
    }
    Normalise(a, 0.65f);
    Declick(a, 0.003);
    return a;
}

engine::PcmAudio Click() {
    // A short, soft tick for buttons.
    engine::PcmAudio a = Blank(0.04, kEffectRate);
    Noise noise(11);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double tick = std::sin(kTau * 1800 * t) + 0.3 * noise.Next();
        a.samples[i] = static_cast<float>(tick * Envelope(t, 0.001, 0.006));
    }
    Normalise(a, 0.5f);
    Declick(a, 0.001);
    return a;
}

engine::PcmAudio Death() {
    // A falling, wobbling tone: clearly a loss, not harsh.
    engine::PcmAudio a = Blank(0.8, kEffectRate);
    double phase = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double hz = (440 * std::pow(0.25, t / 0.8)) * (1 + 0.03 * std::sin(kTau * 7 * t));
        phase += kTau * hz / kEffectRate;
        const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
        a.samples[i] = static_cast<float>(tone * Envelope(t, 0.01, 0.35));
    }
    Normalise(a, 0.7f);
    Declick(a, 0.004);
    return a;
}

engine::PcmAudio Whoosh() {
    // Noise through a low-pass whose cutoff sweeps up and back down, swelling in the middle.
    engine::PcmAudio a = Blank(0.5, kEffectRate);
    Noise noise(23);
    double low1 = 0, low2 = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double shape = std::sin(kPi * t / 0.5);
        const double cutoff = 300 + 2500 * shape;
        const double k = 1 - std::exp(-kTau * cutoff / kEffectRate);
        low1 += k * (noise.Next() - low1);
        low2 += k * (low1 - low2);
        a.samples[i] = static_cast<float>(low2 * shape * shape);
    }
    Normalise(a, 0.6f);
    Declick(a, 0.005);
    return a;
}

engine::PcmAudio GlassBreak() {
    // A short burst of bright noise (high-passed) for the crack, then a scatter of high, quickly
    // decaying sine pings: the shards.
    engine::PcmAudio a = Blank(0.7, kEffectRate);
    Noise noise(41);
    double low = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double n = noise.Next();
        low += 0.35 * (n - low);
        a.samples[i] = static_cast<float>((n - low) * Envelope(t, 0.002, 0.04));
    }
    const double pings[][2] = {{0.03, 3520}, {0.07, 4186}, {0.11, 2960}, {0.16, 3951},
                               {0.22, 3322}, {0.29, 4699}, {0.37, 3136}, {0.46, 4435}};
    for (const auto& ping : pings) {
        const size_t first = static_cast<size_t>(ping[0] * kEffectRate);
        for (size_t i = first; i < a.samples.size(); ++i) {
            const double t = static_cast<double>(i - first) / kEffectRate;
            a.samples[i] +=
                static_cast<float>(0.35 * std::sin(kTau * ping[1] * t) * Envelope(t, 0.001, 0.05));
        }
    }
    Normalise(a, 0.6f);
    Declick(a, 0.002);
    return a;
}

namespace {

/// Four bars, one chord each: soft pads, a plucked arpeggio `octave` semitones up and a round
/// bass on beats 1 and 3. Notes are written into the buffer modulo its length, so tails wrap
/// into the start and the loop has no seam.
engine::PcmAudio FourBarLoop(const int (&chords)[4][4], const int (&bass)[4], double kBeat, int octave) {
    const double kBar = 4 * kBeat;
    engine::PcmAudio a = Blank(4 * kBar, kMusicRate);
    const size_t length = a.samples.size();

    auto add = [&](double start, double seconds, auto&& voice) {
        const size_t first = static_cast<size_t>(std::lround(start * kMusicRate));
        const size_t count = static_cast<size_t>(seconds * kMusicRate);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            a.samples[(first + i) % length] += static_cast<float>(voice(t));
        }
    };

    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * kBar;
        // Pads: two slightly detuned sines per note, slow swell and release.
        for (int n = 0; n < 4; ++n) {
            const double hz = NoteHz(chords[bar][n]);
            add(barStart, kBar + 0.8, [hz, kBar](double t) {
                const double swell = std::min(1.0, t / 0.6) * (t > kBar ? std::exp(-(t - kBar) / 0.25) : 1.0);
                return 0.05 * swell * (std::sin(kTau * hz * t) + std::sin(kTau * hz * 1.004 * t));
            });
        }
        // Bass on beats 1 and 3.
        for (int beat : {0, 2}) {
            const double hz = NoteHz(bass[bar]);
            add(barStart + beat * kBeat, 2 * kBeat, [hz](double t) {
                return 0.22 * Envelope(t, 0.01, 0.35) *
                       (std::sin(kTau * hz * t) + 0.2 * std::sin(kTau * 2 * hz * t));
            });
        }
        // Arpeggio in eighth notes, one octave up: 1 2 3 4 3 2 3 4.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int step = 0; step < 8; ++step) {
            const double hz = NoteHz(chords[bar][pattern[step]] + octave);
            add(barStart + step * kBeat / 2, 0.9,
                [hz](double t) { return 0.09 * Envelope(t, 0.003, 0.18) * Bell(kTau * hz * t); });
        }
    }
    Normalise(a, 0.55f);
    return a;
}

}  // namespace

engine::PcmAudio CalmMusicLoop() {
    // Meadow: Cmaj7 – Am7 – Fmaj7 – G6 at 120 BPM.
    const int chords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    const int bass[4] = {36, 33, 29, 31};
    return FourBarLoop(chords, bass, 0.5, 12);
}

engine::PcmAudio DuskMusicLoop() {
    // Dusk: Am7 – Fmaj7 – Dm7 – E7sus at 100 BPM, warmer and lower.
    const int chords[4][4] = {{57, 60, 64, 67}, {53, 57, 60, 64}, {50, 53, 57, 60}, {52, 57, 59, 62}};
    const int bass[4] = {33, 29, 26, 28};
    return FourBarLoop(chords, bass, 0.6, 12);
}

engine::PcmAudio FrostMusicLoop() {
    // Frost: Dmaj7 – Bm7 – Gmaj7 – A6 at 132 BPM, the arpeggio two octaves up like ice chimes.
    const int chords[4][4] = {{62, 66, 69, 73}, {59, 62, 66, 69}, {55, 59, 62, 66}, {57, 61, 64, 66}};
    const int bass[4] = {38, 35, 31, 33};
    return FourBarLoop(chords, bass, 60.0 / 132.0, 24);
}

engine::PcmAudio Footstep() {
    // A short scuff: band-limited noise with a faint low knock, well below the other effects.
    engine::PcmAudio a = Blank(0.09, kEffectRate);
    Noise noise(31);
    double phase = 0, lowpass = 0, highpass = 0, previous = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        lowpass += 0.25 * (noise.Next() - lowpass);
        highpass = 0.9 * (highpass + lowpass - previous);
        previous = lowpass;
        phase += kTau * (110 + 60 * std::exp(-t / 0.01)) / kEffectRate;
        const double knock = std::sin(phase) * Envelope(t, 0.001, 0.015);
        a.samples[i] = static_cast<float>(0.7 * highpass * Envelope(t, 0.002, 0.02) + 0.5 * knock);
    }
    Normalise(a, 0.35f);
    Declick(a, 0.002);
    return a;
}

std::vector<Sound> GameSounds() {
    return {
        {"jump", Jump()},
        {"land", Land()},
        {"coin", Coin()},
        {"checkpoint", Checkpoint()},
        {"click", Click()},
        {"death", Death()},
        {"whoosh", Whoosh()},
        {"glass_break", GlassBreak()},
        {"music_calm_loop", CalmMusicLoop()},
        {"music_dusk_loop", DuskMusicLoop()},
        {"music_frost_loop", FrostMusicLoop()},
        {"footstep", Footstep()},
    };
}

}  // namespace soundgen
