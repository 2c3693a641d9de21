#pragma once
// A tree of mixer groups with named, exposed volume parameters. The game's mixer is
//   Master ("MasterVolume") → BgMusic ("BgMusicVolume"), Sfx ("SfxVolume")
// built by CreateDefault or read from content/Audio/mixer.json:
//   {"groups": [{"name": "Master", "parameter": "MasterVolume"},
//               {"name": "BgMusic", "parent": "Master", "parameter": "BgMusicVolume"},
//               {"name": "Sfx", "parent": "Master", "parameter": "SfxVolume", "volume": 0}]}
// ("volume" is the group's starting level in dB, default 0; parents come before children.)
//
// SetFloat stores the decibels as given and GetFloat returns them (a switched-off group written
// as -120 dB reads back -120); the gain heard treats anything at or below -80 dB as silence.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine {

class AudioMixer : public Object {
public:
    explicit AudioMixer(std::string name = "Mixer") : Object(std::move(name)) {}

    /// Master → BgMusic, Sfx with MasterVolume, BgMusicVolume and SfxVolume exposed.
    static std::shared_ptr<AudioMixer> CreateDefault();
    /// From the JSON form above; nullptr when no group could be read. Each bad field is
    /// reported with `source` and the field: logged, or added to `errors` when given.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, const std::string& source,
                                                std::vector<std::string>* errors = nullptr);
    /// From a mixer.json file; nullptr (logged) when it cannot be read.
    static std::shared_ptr<AudioMixer> LoadFile(const std::string& path);

    /// Adds a group under `parent` (nullptr: a root); `parameter` exposes its volume (empty: none).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              const std::shared_ptr<AudioMixerGroup>& parent,
                                              std::string parameter = {}, float volumeDb = 0.f);

    /// Sets an exposed parameter in decibels; false (logged) for an unknown name or a non-finite value.
    bool SetFloat(std::string_view parameter, float db);
    /// The exposed parameter's decibels, or nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;
    /// Back to the level the group started with; false for an unknown name.
    bool ClearFloat(std::string_view parameter);

    /// The group with this name or path ("Sfx" or "Master/Sfx"), or nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view nameOrPath) const;
    /// Groups whose name is `subPath` or whose path starts with it ("Master" gives the whole
    /// tree), in the order they were added.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    /// The first root group (nullptr for an empty mixer).
    std::shared_ptr<AudioMixerGroup> master() const {
        return groups_.empty() ? nullptr : groups_.front().group;
    }
    size_t groupCount() const { return groups_.size(); }

private:
    struct Entry {
        std::shared_ptr<AudioMixerGroup> group;
        std::string parameter;
        float startDb = 0.f;
    };
    const Entry* FindParameter(std::string_view parameter) const;
    std::vector<Entry> groups_;
};

}  // namespace engine
