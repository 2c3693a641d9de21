/*
 * Keeps the main thread's account of each voice's position and state, and turns it into entries of
 * a mix snapshot. The playback calls only change voice records; Advance then steps those records
 * once per update and emits the ones that have not stopped. A voice's id ties it to its cursor in
 * the renderer, and a raised generation tells that cursor to jump to the position given here.
 * Without a raise the cursor runs on by itself.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3.f;
// Used for both stepping and emitting, so the position kept here and the renderer's cursor move at
// the same speed. NaN or infinity plays at normal speed.
float SafePitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.f, kMaxPitch) : 1.f;
}
float Safe01(float v, float fallback) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : fallback;
}
}  // namespace

AudioSource::~AudioSource() {
    // OnDisable normally unregisters; this covers objects torn down without it.
    if (registered_) AudioSystem::Get().Unregister(this);
}

bool AudioSource::SetOutputGroup(std::string_view groupName) {
    auto group = AudioSystem::Get().mixer()->FindGroup(groupName);
    if (!group) {
        Log::Error("AudioSource on {}: no mixer group \"{}\"", gameObject() ? gameObject()->name() : "?",
                   groupName);
        return false;
    }
    outputAudioMixerGroup = std::move(group);
    return true;
}

std::string AudioSource::outputGroupName() const {
    return outputAudioMixerGroup ? outputAudioMixerGroup->name() : "";
}

void AudioSource::SetOutputGroupName(const std::string& groupName) {
    // An empty name returns to the default route; an unknown one leaves the current group in
    // place.
    if (groupName.empty())
        outputAudioMixerGroup.reset();
    else
        SetOutputGroup(groupName);
}

void AudioSource::Start(Voice& v, std::shared_ptr<AudioClip> c, double from) {
    v.clip = std::move(c);
    v.position = from;
    v.state = State::Playing;
    v.startedThisFrame = true;
    // Makes the renderer restart its cursor even when the same clip is played again.
    ++v.generation;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on {}: cannot play while disabled",
                     gameObject() ? gameObject()->name() : "?");
        return;
    }
    if (!clip) return;
    // Resuming leaves the generation alone, so the renderer's cursor goes on from where it
    // stopped. If `clip` was changed during the pause, this falls through and starts the new one.
    if (main_.state == State::Paused && main_.clip == clip) {
        main_.state = State::Playing;
        return;
    }
    if (main_.id == 0) main_.id = AudioSystem::Get().NewVoiceId();
    // A pending seek counts only for the clip it was clamped against; with another clip, playback
    // starts at 0.
    const double from = seekPending_ && main_.clip == clip ? main_.position : 0.0;
    seekPending_ = false;
    Start(main_, clip, from);
}

void AudioSource::Pause() {
    if (main_.state == State::Playing) main_.state = State::Paused;
    for (Voice& v : oneShots_)
        if (v.state == State::Playing) v.state = State::Paused;
}

void AudioSource::UnPause() {
    if (main_.state == State::Paused) main_.state = State::Playing;
    for (Voice& v : oneShots_)
        if (v.state == State::Paused) v.state = State::Playing;
}

void AudioSource::Stop() {
    main_.state = State::Stopped;
    main_.position = 0;
    ++main_.generation;
    seekPending_ = false;
    // Voices missing from the next snapshot are faded out by the renderer, so dropping them here
    // does not cut the sound off abruptly.
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on {}: cannot play while disabled",
                     gameObject() ? gameObject()->name() : "?");
        return;
    }
    Voice v;
    // Each one-shot gets its own id, and so its own renderer cursor, which lets several overlap
    // even with the same clip.
    v.id = AudioSystem::Get().NewVoiceId();
    v.volumeScale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 1.f;
    Start(v, std::move(oneShot), 0.0);
    oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
    if (main_.state == State::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const Voice& v) { return v.state == State::Playing; });
}

float AudioSource::time() const {
    return static_cast<float>(main_.position / static_cast<double>(AudioClip::kOutputRate));
}

void AudioSource::SetTime(float seconds) {
    // While playing or paused, the seek belongs to the clip in the voice, which may differ from
    // `clip` if that was reassigned since Play.
    const std::shared_ptr<AudioClip>& c = main_.state == State::Stopped ? clip : main_.clip;
    if (!c) return;
    if (!std::isfinite(seconds)) seconds = 0.f;
    const double frames = std::clamp(static_cast<double>(seconds) * AudioClip::kOutputRate, 0.0,
                                     static_cast<double>(c->samples()));
    if (main_.state == State::Stopped) {
        // Records which clip the seek was made for, which Play compares before using the position.
        main_.clip = c;
        seekPending_ = true;
    }
    main_.position = frames;
    ++main_.generation;
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(this);
    registered_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Get().Unregister(this);
    registered_ = false;
}

bool AudioSource::Step(Voice& v, double frames, bool looping) {
    if (v.state != State::Playing) return true;
    if (v.startedThisFrame) {
        v.startedThisFrame = false;  // it starts sounding from this frame's end
        return true;
    }
    const double length = v.clip ? static_cast<double>(v.clip->samples()) : 0.0;
    v.position += frames;
    if (v.position < length) return true;
    if (looping && length > 0) {
        // In a 1000-frame clip, 900 plus 250 wraps to 150. fmod also handles a step longer than
        // the whole clip.
        v.position = std::fmod(v.position, length);
        return true;
    }
    // An empty clip ends here even when looping, because fmod by a zero length would give NaN.
    v.position = length;
    v.state = State::Stopped;
    return false;
}

void AudioSource::Emit(const Voice& v, bool looping, const Ears& ears, AudioMixSnapshot& out) const {
    // Paused voices are still emitted, flagged as paused, so that the renderer keeps their cursors
    // instead of fading them out.
    if (v.state == State::Stopped || !v.clip) return;

    // Step 1: the 2-D level: source, mixer groups down the tree, listener.
    float gain = mute ? 0.f : Safe01(volume, 1.f) * v.volumeScale * ears.volume;
    const std::shared_ptr<AudioMixerGroup>& group =
        outputAudioMixerGroup ? outputAudioMixerGroup : AudioSystem::Get().mixer()->master();
    if (group) gain *= group->EffectiveGain();

    // Step 2: the 3-D part, blended in by spatialBlend: distance fade and left/right pan.
    float pan = 0.f;
    const float blend = Safe01(spatialBlend, 0.f);
    if (blend > 0.f && ears.present) {
        const Vec3 toSource = transform()->position() - ears.position;
        const float distance = glm::length(toSource);
        const float fade = RolloffGain(rolloffMode, distance, minDistance, maxDistance);
        // Blend 0 leaves the gain unchanged and 1 applies the full fade: a fade of 0.25 at blend
        // 0.5 multiplies by 0.625.
        gain *= 1.f + (fade - 1.f) * blend;
        // At almost no distance the direction is undefined, so the pan stays centred.
        if (distance > 1e-4f) pan = blend * std::clamp(glm::dot(toSource / distance, ears.right), -1.f, 1.f);
    }

    AudioVoiceState s;
    s.id = v.id;
    s.generation = v.generation;
    s.clip = v.clip;
    s.position = v.position;
    // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and pan 0 leaves both
    // at full gain.
    s.gainLeft = gain * std::min(1.f, 1.f - pan);
    s.gainRight = gain * std::min(1.f, 1.f + pan);
    s.pitch = SafePitch(pitch);
    s.loop = looping;
    s.paused = v.state == State::Paused;
    out.voices.push_back(std::move(s));
}

void AudioSource::Advance(float realSeconds, bool listenerPaused, const Ears& ears, AudioMixSnapshot& out) {
    // A global pause steps by zero frames rather than returning early, so the voices stay in the
    // snapshot and keep their cursors.
    const double frames = listenerPaused ? 0.0
                                         : std::max(0.f, realSeconds) *
                                               static_cast<double>(SafePitch(pitch)) * AudioClip::kOutputRate;
    // Stepping comes before emitting, so a voice that reaches its end now is already left out of
    // this snapshot.
    Step(main_, frames, loop);
    for (Voice& v : oneShots_) Step(v, frames, false);
    std::erase_if(oneShots_, [](const Voice& v) { return v.state == State::Stopped; });

    Emit(main_, loop, ears, out);
    for (const Voice& v : oneShots_) Emit(v, false, ears, out);
}

}  // namespace engine
