#include "toolkit/Audio/AudioItem.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "toolkit/Audio/AudioManager.h"

namespace OrvikExtension::Audio {

namespace {
/// A one-shot counts as ended this close to its clip's end, seconds.
constexpr float kEndTolerance = 0.01f;
/// A fade stops this close to its target volume.
constexpr float kFadeTolerance = 0.01f;
}  // namespace

engine::AudioSource* AudioItem::Source() {
    if (engine::AudioSource* s = source.Get()) return s;
    engine::AudioSource* found = GetComponent<engine::AudioSource>();
    if (!found) {
        engine::Log::Error("AudioItem on '{}': no AudioSource on the object; one is added",
                           gameObject()->name());
        found = gameObject()->AddComponent<engine::AudioSource>();
    }
    // The player decides when to play; a template's playOnAwake would replay the last clip
    // every time the player is shown.
    found->playOnAwake = false;
    source.Reset(found);
    return found;
}

bool AudioItem::IsPlaying() {
    engine::AudioSource* s = source.Get() ? source.Get() : GetComponent<engine::AudioSource>();
    return s && s->isPlaying();
}

void AudioItem::PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    gameObject()->SetActive(true);
    StopOnceWatch();
    StopFade();
    ieOnce_ = StartCoroutine(IEPlayOnce(std::move(clip)));
}

engine::Routine AudioItem::IEPlayOnce(std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource* s = Source();
    s->volume = 1.f;
    s->loop = false;
    s->clip = clip;
    s->SetTime(0.f);
    s->Play();
    do {
        co_await engine::NextFrame();
    } while (!HasEnded(*clip));
    ieOnce_ = 0;
    // Taken out before it runs: the callback may recycle this player, and a new user may set
    // its own `finished` at once.
    std::function<void()> done = std::exchange(finished, nullptr);
    if (done) done();
}

bool AudioItem::HasEnded(const engine::AudioClip& clip) {
    engine::AudioSource* s = source.Get();
    if (!s) return true;
    // A source stopped by hand (or whose clip was swapped) has ended too, so the player still
    // comes back to the pool.
    if (s->clip.get() != &clip) return true;
    if (clip.length() - s->time() <= kEndTolerance) return true;
    return !s->isPlaying() && !s->isPaused();
}

void AudioItem::PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    gameObject()->SetActive(true);
    StopOnceWatch();
    StopFade();
    engine::AudioSource* s = Source();
    s->clip = std::move(clip);
    s->loop = true;
    s->volume = 1.f;
    // From the beginning, even when the same clip is playing or paused.
    s->Stop();
    s->Play();
}

void AudioItem::Play() {
    Source()->Play();
}

void AudioItem::StopSound() {
    Source()->Stop();
}

void AudioItem::PauseImmedietely() {
    StopFade();
    engine::AudioSource* s = Source();
    s->volume = 0.f;
    s->Pause();
}

void AudioItem::UnpauseImmedietely() {
    StopFade();
    engine::AudioSource* s = Source();
    s->volume = 1.f;
    s->UnPause();
}

void AudioItem::PauseSmoothy(float speed) {
    engine::WeakRef<AudioItem> self(this);
    SmoothVolumn(0.f, speed, [self] {
        if (self) self->Source()->Pause();
    });
}

void AudioItem::UnpauseSmoothy(float speed) {
    // Resumed first: a fade-in heard from silence, not a silent wait followed by a jump.
    Source()->UnPause();
    SmoothVolumn(1.f, speed, {});
}

void AudioItem::SmoothVolumn(float value, float speed, std::function<void()> finish) {
    StopFade();
    ieSmooth = StartCoroutine(IESmooth(value, speed, std::move(finish)));
}

engine::Routine AudioItem::IESmooth(float value, float speed, std::function<void()> finish) {
    engine::AudioSource* s = Source();
    while (std::abs(s->volume - value) > kFadeTolerance) {
        s->volume =
            engine::Lerp(s->volume, value, engine::Clamp01(speed * engine::Time::unscaledDeltaTime()));
        co_await engine::NextFrame();
        s = Source();
    }
    ieSmooth = 0;
    if (finish) finish();
}

void AudioItem::StopFade() {
    if (ieSmooth != 0) StopCoroutine(ieSmooth);
    ieSmooth = 0;
}

void AudioItem::StopOnceWatch() {
    if (ieOnce_ != 0) StopCoroutine(ieOnce_);
    ieOnce_ = 0;
}

void AudioItem::OnCompleted(std::function<void()> callback) {
    finished = std::move(callback);
}

void AudioItem::Recyle() {
    AudioManager* owner = manager_.Get() ? manager_.Get() : AudioManager::Ins();
    if (owner) {
        owner->RecycleAudioItem(this);
        return;
    }
    // No manager left to keep it: at least fall silent.
    StopOnceWatch();
    StopFade();
    gameObject()->SetActive(false);
}

void AudioItem::SetMixer(std::shared_ptr<engine::AudioMixerGroup> group) {
    Source()->outputAudioMixerGroup = std::move(group);
}

void AudioItem::Set3DSound(engine::AudioRolloffMode mode, float minDistance, float maxDistance) {
    engine::AudioSource* s = Source();
    s->spatialBlend = 1.f;
    s->rolloffMode = mode;
    s->minDistance = minDistance;
    s->maxDistance = maxDistance;
}

void AudioItem::SetNormalSound() {
    Source()->spatialBlend = 0.f;
}

}  // namespace OrvikExtension::Audio
