/*
 * Runs once through the engine's registries: the enum and component types go to ComponentRegistry,
 * one clip loader goes to ResourceStore for two extensions, and a mixer rule goes to
 * ContentValidator. The clip loader and the rule are only stored here; they do their work later,
 * when a clip is loaded or content is checked. The registry and loader calls repeat on a second
 * run, while the rule is held back by a flag.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
/// The mixer description the game reads at start.
constexpr const char* kMixerResource = "Audio/mixer";
}  // namespace

void RegisterAudioTypes() {
    auto& registry = ComponentRegistry::Get();
    registry.RegisterEnum<AudioRolloffMode>(
        "AudioRolloffMode",
        {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});
    registry.Register<AudioClip>("AudioClip");
    registry.Register<AudioListener>("AudioListener");
    // The names given here are strings separate from the C++ members, so renaming a member leaves
    // them unchanged. The mixer group is a Property because its value goes through
    // SetOutputGroupName instead of straight into a member.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip, "clip Play() plays (resource path of a .wav or .ogg)")
        .Field("volume", &AudioSource::volume, "loudness 0..1")
        .Field("pitch", &AudioSource::pitch, "playback speed 0..3, 1 = normal")
        .Field("loop", &AudioSource::loop, "start over at the end")
        .Field("playOnAwake", &AudioSource::playOnAwake, "play when enabled")
        .Field("mute", &AudioSource::mute, "silent but still playing")
        .Field("spatialBlend", &AudioSource::spatialBlend, "0 = 2-D .. 1 = fully 3-D")
        .Field("rolloffMode", &AudioSource::rolloffMode, "how 3-D sound fades with distance")
        .Field("minDistance", &AudioSource::minDistance, "world units of full volume")
        .Field("maxDistance", &AudioSource::maxDistance, "world units where the fade ends")
        .Property("outputAudioMixerGroup", &AudioSource::outputGroupName, &AudioSource::SetOutputGroupName,
                  "mixer group name (\"Master\", \"BgMusic\", \"Sfx\"); empty = Master");

    auto loadClip = [](const std::string& bytes, const std::string& path,
                       std::string& error) -> std::shared_ptr<Asset> {
        // Decode gets only the file name: "Audio/hit.wav" becomes "hit.wav". A path without a
        // slash stays whole, since npos + 1 wraps to 0.
        return AudioClip::Decode(bytes, path.substr(path.find_last_of('/') + 1), &error);
    };
    ResourceStore::RegisterFileLoader("wav", loadClip);
    ResourceStore::RegisterFileLoader("ogg", loadClip);

    // Registering twice must not add the check twice; rules cannot be removed one by one.
    static bool ruleAdded = false;
    if (!ruleAdded) {
        ruleAdded = true;
        ContentValidator::AddRule([](const ContentFile& file, ContentValidator::Report& report) {
            // The rule is handed other content files too, so it passes over all but the mixer
            // description, and over that one when it has no parsed JSON to read.
            if (file.resourcePath != kMixerResource || !file.json) return;
            std::vector<std::string> errors;
            AudioMixer::FromJson(*file.json, file.displayName, &errors);
            for (const std::string& e : errors) report.Error("", e.substr(e.find(": ") + 2));
        });
    }
}

}  // namespace engine
