/*
 * Computes a group's path and linear gain by following its parent links; nothing is cached, so a
 * changed level counts at the next call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/Decibels.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, float volumeDb)
    : name_(std::move(name)), parent_(std::move(parent)), volumeDb_(volumeDb) {}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

float AudioMixerGroup::gain() const {
    return DecibelsToGain(volumeDb_);
}

float AudioMixerGroup::EffectiveGain() const {
    float g = 1.f;
    // Multiplying gains adds decibels: -6 dB under -6 dB plays at -12 dB.
    for (const AudioMixerGroup* group = this; group; group = group->parent_.get()) g *= group->gain();
    return g;
}

}  // namespace engine
