#include "engine/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioRenderer::AudioRenderer() {
    cursors_.reserve(128);
    released_.reserve(128);
}

void AudioRenderer::Apply(const AudioMixSnapshot& snapshot) {
    paused_ = snapshot.paused;
    for (Cursor& c : cursors_) c.inSnapshot = false;
    for (const AudioVoiceState& v : snapshot.voices) {
        if (!v.clip) continue;
        auto it =
            std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) { return c.id == v.id; });
        if (it == cursors_.end()) {
            Cursor c;
            c.id = v.id;
            c.generation = v.generation;
            c.clip = v.clip;
            c.position = v.position;
            c.gainL = c.targetL = v.gainLeft;
            c.gainR = c.targetR = v.gainRight;
            cursors_.push_back(std::move(c));
            it = cursors_.end() - 1;
        } else if (it->generation != v.generation || it->clip != v.clip) {
            it->generation = v.generation;
            it->clip = v.clip;
            it->position = v.position;
            it->finished = false;
        }
        it->inSnapshot = true;
        it->targetL = v.gainLeft;
        it->targetR = v.gainRight;
        it->pitch = std::max(0.f, v.pitch);
        it->loop = v.loop;
        it->paused = v.paused;
    }
    for (Cursor& c : cursors_)
        if (!c.inSnapshot && c.fadeLeft == 0) c.fadeLeft = kFadeFrames;
}

void AudioRenderer::Mix(Cursor& c, float* out, int frames) {
    const AudioClip& clip = *c.clip;
    const int length = clip.samples();
    const bool stereo = clip.channels() == 2;
    const size_t channels = static_cast<size_t>(clip.channels());
    const float* data = clip.data().data();
    // Ramp from the current gain to the target over this buffer (or over the fade).
    const int rampFrames = c.inSnapshot ? frames : std::min(frames, c.fadeLeft);
    if (!c.inSnapshot) c.targetL = c.targetR = 0.f;
    const float stepL = rampFrames > 0 ? (c.targetL - c.gainL) / static_cast<float>(rampFrames) : 0.f;
    const float stepR = rampFrames > 0 ? (c.targetR - c.gainR) / static_cast<float>(rampFrames) : 0.f;

    // A snapshot may place the cursor at (or, for a shorter new clip, past) the end.
    if (length > 0 && !(c.position < length)) {
        if (c.loop && c.position >= 0)
            c.position = std::fmod(c.position, static_cast<double>(length));
        else
            c.finished = true;
    }
    if (!(c.position >= 0)) c.position = 0;
    for (int f = 0; f < frames; ++f) {
        if (c.finished || length == 0) {
            c.finished = true;
            break;
        }
        if (f < rampFrames) {
            c.gainL += stepL;
            c.gainR += stepR;
        } else if (!c.inSnapshot) {
            break;  // faded out
        }
        // Linear interpolation between the two frames around the cursor (inlined: hot loop).
        const size_t i0 = static_cast<size_t>(c.position);
        const size_t next = i0 + 1;
        const bool hasNext = next < static_cast<size_t>(length) || c.loop;
        const size_t i1 = next < static_cast<size_t>(length) ? next : 0;
        const float t = static_cast<float>(c.position - static_cast<double>(i0));
        const float* a = data + i0 * channels;
        const float* b = data + i1 * channels;
        const float left = a[0] + ((hasNext ? b[0] : 0.f) - a[0]) * t;
        const float right = stereo ? a[1] + ((hasNext ? b[1] : 0.f) - a[1]) * t : left;
        out[2 * f] += left * c.gainL;
        out[2 * f + 1] += right * c.gainR;
        c.position += c.pitch;
        if (c.position >= length) {
            if (c.loop)
                c.position = std::fmod(c.position, static_cast<double>(length));
            else
                c.finished = true;
        }
    }
    if (c.inSnapshot) {
        c.gainL = c.targetL;
        c.gainR = c.targetR;
    } else {
        c.fadeLeft = std::max(0, c.fadeLeft - frames);
        if (c.fadeLeft == 0) c.finished = true;
    }
}

void AudioRenderer::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.f);
    for (Cursor& c : cursors_) {
        if (paused_ || c.paused) {
            if (!c.inSnapshot) c.finished = true;  // nothing to fade: it is silent already
            continue;
        }
        Mix(c, out, frames);
    }
    // Drop voices that left the snapshot and faded out, or left it after playing to their end.
    // A finished voice still in the snapshot stays (silent) until the main thread drops it, so it
    // is not restarted by the next snapshot.
    for (auto it = cursors_.begin(); it != cursors_.end();) {
        if (!it->inSnapshot && (it->finished || it->fadeLeft == 0)) {
            released_.push_back(std::move(it->clip));
            it = cursors_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
