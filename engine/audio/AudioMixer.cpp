/*
 * Keeps a list of mixer groups, each with an optional exposed parameter and its starting level.
 * CreateDefault and FromJson fill it through AddGroup, with LoadFile parsing the text for
 * FromJson. Afterwards SetFloat, GetFloat and ClearFloat reach a group by its parameter, while
 * FindGroup and FindMatchingGroups go by name or path. A group is given its parent when it is
 * made, so parents have to be added before their children.
 */
#include "engine/audio/AudioMixer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = std::make_shared<AudioMixer>("MainMixer");
    auto master = mixer->AddGroup("Master", nullptr, "MasterVolume");
    mixer->AddGroup("BgMusic", master, "BgMusicVolume");
    mixer->AddGroup("Sfx", master, "SfxVolume");
    return mixer;
}

// One bad entry does not lose the mixer: an entry with a bad name or parent is skipped, and a bad
// parameter or volume falls back to none or 0 dB. The result is nullptr only when the list is
// missing or no group is left. Problems go to `errors` if given, otherwise to the log.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, const std::string& source,
                                                 std::vector<std::string>* errors) {
    auto report = [errors](const std::string& line) {
        if (errors)
            errors->push_back(line);
        else
            Log::Error("{}", line);
    };
    // The order of the tests matters here and below: operator[] on const JSON must not be used
    // with a key that is absent.
    if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array()) {
        report(source + ": field \"groups\": missing or not an array");
        return nullptr;
    }
    std::string name = source.substr(source.find_last_of('/') + 1);
    auto mixer = std::make_shared<AudioMixer>(name.substr(0, name.find_last_of('.')));
    const auto& groups = json["groups"];
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        const std::string at = source + ": groups[" + std::to_string(i) + "]";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
            g["name"].get<std::string>().empty()) {
            report(Format("{}: field \"name\": missing or not a non-empty string", at));
            continue;
        }
        const std::string groupName = g["name"].get<std::string>();
        if (mixer->FindGroup(groupName)) {
            report(Format("{}: field \"name\": group \"{}\" is defined twice", at, groupName));
            continue;
        }
        std::shared_ptr<AudioMixerGroup> parent;
        if (g.contains("parent")) {
            // Finds only groups added so far, so a parent must stand above its children and a
            // cycle cannot arise. When a parent was itself skipped, its children fail here too and
            // are each reported.
            if (!g["parent"].is_string() || !(parent = mixer->FindGroup(g["parent"].get<std::string>()))) {
                report(
                    Format("{}: field \"parent\": {} is not a group defined above", at, g["parent"].dump()));
                continue;
            }
        }
        std::string parameter;
        if (g.contains("parameter")) {
            if (g["parameter"].is_string())
                parameter = g["parameter"].get<std::string>();
            else
                report(Format("{}: field \"parameter\": expected a string", at));
        }
        // The group is still added, but without the parameter: FindParameter stops at the first
        // match, so a second owner could not be reached.
        if (!parameter.empty() && mixer->FindParameter(parameter)) {
            report(Format("{}: field \"parameter\": \"{}\" is exposed twice", at, parameter));
            parameter.clear();
        }
        float volume = 0.f;
        if (g.contains("volume")) {
            if (g["volume"].is_number() && std::isfinite(g["volume"].get<float>()))
                volume = g["volume"].get<float>();
            else
                report(Format("{}: field \"volume\": expected a number of decibels", at));
        }
        mixer->AddGroup(groupName, parent, parameter, volume);
    }
    if (mixer->groupCount() == 0) {
        report(Format("{}: no usable group", source));
        return nullptr;
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("{}: cannot be opened", path);
        return nullptr;
    }
    // With exceptions off, bad input comes back as a discarded value, which is tested next.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        Log::Error("{}: not valid JSON", path);
        return nullptr;
    }
    return FromJson(json, path);
}

// Does not look for duplicate names or parameters; FromJson checks for them before it calls this.
// The level is stored a second time in the entry so that ClearFloat can return to it.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent,
                                                      std::string parameter, float volumeDb) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent, volumeDb);
    groups_.push_back({group, std::move(parameter), volumeDb});
    return group;
}

const AudioMixer::Entry* AudioMixer::FindParameter(std::string_view parameter) const {
    // Groups that expose nothing have an empty parameter; skipping them keeps an empty query from
    // matching one.
    for (const Entry& e : groups_)
        if (!e.parameter.empty() && e.parameter == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    const Entry* e = FindParameter(parameter);
    if (!e) {
        Log::Error("AudioMixer {}: no exposed parameter \"{}\"", name(), parameter);
        return false;
    }
    // A refused level leaves the group as it was.
    if (!std::isfinite(db)) {
        Log::Error("AudioMixer {}: \"{}\" refused a non-finite level", name(), parameter);
        return false;
    }
    e->group->SetVolumeDb(db);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const Entry* e = FindParameter(parameter);
    // Unlike SetFloat, an unknown parameter is not logged here; the caller sees it from the empty
    // result.
    if (!e) return std::nullopt;
    return e->group->volumeDb();
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Entry* e = FindParameter(parameter);
    if (!e) return false;
    // Back to the level given to AddGroup: a group loaded at -6 dB and then set to -20 returns to
    // -6.
    e->group->SetVolumeDb(e->startDb);
    return true;
}

// The first match in order of adding wins, whether by name or by path.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view nameOrPath) const {
    for (const Entry& e : groups_)
        if (e.group->name() == nameOrPath || e.group->path() == nameOrPath) return e.group;
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const Entry& e : groups_) {
        const std::string path = e.group->path();
        // The prefix must end at a whole path segment: "Master/Sfx" takes in "Master/Sfx/Ui" but
        // not "Master/SfxLoud". The size test comes first so that the index after the prefix is
        // valid.
        const bool underPath =
            path == subPath || (path.size() > subPath.size() &&
                                path.compare(0, subPath.size(), subPath) == 0 && path[subPath.size()] == '/');
        // A match by name adds that group alone. Groups below it are added only if their own name
        // or path matches, so "Sfx" does not bring in "Master/Sfx/Ui".
        if (e.group->name() == subPath || underPath) out.push_back(e.group);
    }
    return out;
}

}  // namespace engine
