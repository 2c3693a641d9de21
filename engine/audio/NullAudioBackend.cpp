/*
 * Stands in for a device by keeping the newest snapshot and mixing only when Render is called.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::Publish(AudioMixSnapshot& snapshot) {
    // The caller gets the previous snapshot back, its voice storage reusable.
    std::swap(last_, snapshot);
    snapshot.voices.clear();
    renderer_.Apply(last_);
    ++publishCount_;
}

std::vector<float> NullAudioBackend::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    if (frames > 0) renderer_.Render(out.data(), frames);
    renderer_.released().clear();
    return out;
}

}  // namespace engine
