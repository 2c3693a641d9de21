#pragma once
// Scenes are content/scenes/<name>.json:
//   { "objects": [<object entries or template instances, as in templates>],
//     "sky": {...}, "fog": {...}, ... }
// "objects" are the scene's root objects; they share one id scope, so they may refer to each
// other by "#id". Every other top-level member is a settings section kept as raw JSON for the
// modules that read it (the renderer reads "sky" and "fog", for example), by name.
//
// Loading destroys every object not marked DontDestroyOnLoad, builds the new objects under an
// inactive holder, fills their fields, then activates the roots in file order (Awake, OnEnable;
// Start comes before their first Update). Load runs at once: call it between frames or from the
// app. Game code (buttons, routines, hooks) calls LoadDeferred, which is safe from anywhere.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class ResourceStore;

class SceneLoader {
public:
    /// Loads content/scenes/<name>.json through the default store. A missing or malformed scene is
    /// reported and returns false without touching the current scene; content errors inside a
    /// scene are reported and the rest loads (true).
    static bool Load(std::string_view name);
    static bool Load(std::string_view name, ResourceStore& store);
    /// Loads the scene at the end of this frame, after the deferred destroys and before the
    /// settings commit (a request made after that point waits for the next frame's end). A second
    /// request before then replaces the first, with a warning.
    static void LoadDeferred(std::string_view name);
    /// The scene a deferred load will bring in ("" when none is pending).
    static const std::string& pendingSceneName();

    /// Name of the last scene loaded ("" before any).
    static const std::string& activeSceneName();
    /// A settings section of the last scene loaded, or nullptr when it has none by that name.
    static const nlohmann::json* Section(std::string_view name);
    /// Raised after a scene has loaded and its roots are active, with its name.
    static Event<const std::string&>& OnSceneLoaded();
};

}  // namespace engine
