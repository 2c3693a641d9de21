#pragma once
// One group of a mixer: a volume in decibels, applied on top of its parent's, so a sound routed
// to "Sfx" under "Master" plays at gain(Sfx) x gain(Master). Groups are shared: a source that
// routes to a group keeps it alive.
#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, float volumeDb = 0.f);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    /// "Master/Sfx".
    std::string path() const;

    /// The group's own volume in decibels (0 = unchanged, kSilenceDb or less = silent).
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db) { volumeDb_ = db; }
    /// Linear gain of this group alone.
    float gain() const;
    /// Linear gain of this group and every group above it.
    float EffectiveGain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.f;
};

}  // namespace engine
