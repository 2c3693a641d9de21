#include "app/Boot.h"

#include <cstdlib>
#include <filesystem>

#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/JoystickTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/stage/DevSwitch.h"
#include "services/ServicesTypes.h"
#include "toolkit/Animations/ToolkitAnimationTypes.h"
#include "toolkit/Audio/ToolkitAudioTypes.h"
#include "toolkit/Common/GameExtensions.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/Widgets/ToolkitGuiTypes.h"

namespace obby {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterAssetTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::ui::RegisterUiTypes();
    engine::ui::RegisterJoystickTypes();
    engine::RegisterCameraTypes();
    engine::RegisterAnimTypes();
    OrvikExtension::RegisterToolkitBaseTypes();
    OrvikExtension::RegisterToolkitAnimationTypes();
    OrvikExtension::RegisterToolkitGuiTypes();  // screens and widgets
    OrvikExtension::RegisterToolkitAudioTypes();
    API::RegisterServicesTypes();
    RegisterGameTypes();
}

std::string ResolveContentDir(const AppOptions& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("OBBY_CONTENT_DIR"); env && *env) return env;
#ifdef OBBY_SOURCE_DIR
    if (std::filesystem::is_directory(OBBY_SOURCE_DIR "/content")) return OBBY_SOURCE_DIR "/content";
#endif
    return "content";
}

BootResult OpenDataDirectory(const AppOptions& options) {
    if (!options.dataDir.empty() && !engine::DataDirectory::Set(options.dataDir))
        return {false, "cannot use data directory " + options.dataDir};
    const std::string& data = engine::DataDirectory::Path();
    if (!data.empty()) engine::Log::OpenFile(data + "/obby.log");
    // A store that cannot be opened still works in memory (and says so in the log).
    engine::Prefs::Open();
    return {true, {}};
}

BootResult Boot(const AppOptions& options) {
    if (BootResult opened = OpenDataDirectory(options); !opened.ok) return opened;

    RegisterAllTypes();
    engine::Random::InitState(options.seed);
    DevSwitch::SetOn(options.dev);
    // Tweens take their fixed place in each stage before any game system joins.
    engine::tween::Tweens::Init();

    const std::string content = ResolveContentDir(options);
    if (!std::filesystem::is_directory(content)) return {false, "content directory not found: " + content};
    engine::Resources::SetContentRoot(content);
    // The designers' mixer (groups and exposed volumes); the built-in one if it cannot be read.
    const std::string mixerFile = content + "/Audio/mixer.json";
    if (std::filesystem::is_regular_file(mixerFile))
        if (auto mixer = engine::AudioMixer::LoadFile(mixerFile)) engine::AudioSystem::Get().SetMixer(mixer);
    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    if (!std::filesystem::is_regular_file(content + "/scenes/" + scene + ".json"))
        return {false, "scene not found: " + scene + " (looked in " + content + "/scenes/)"};
    if (!engine::SceneLoader::Load(scene))
        return {false, "scene " + scene + " cannot be loaded (see the log)"};
    return {true, {}};
}

void StartToolkit() {
    // The scene's objects exist (their creation hooks ran); none has started yet.
    engine::Log::Info("display {}x{} at {} Hz", engine::Screen::width(), engine::Screen::height(),
                      engine::Screen::refreshRate());
    OrvikExtension::GameExtensions::OnGameStart();
    engine::Application::ApplyScreenSleep();
}

void Shutdown() {
    engine::Scene::Active().Clear();
    // Assets go while the systems they hand resources back to still live.
    engine::Resources::UnloadAll();
    engine::Prefs::Close();
    engine::Log::CloseFile();
}

}  // namespace obby
