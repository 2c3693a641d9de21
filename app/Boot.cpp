#include "app/Boot.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "demo/DemoTypes.h"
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
#include "engine/core/WallClock.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/BlobShadow.h"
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

namespace {

/// Blob shadows find their ground with a ray down through the physics world (what the
/// character stands on), past the colliders of the shadow's own object and its children.
std::optional<engine::GroundHit> PhysicsGround(const engine::BlobShadow& shadow, engine::Vec3 origin,
                                               float maxDistance) {
    // From a little above the object, so a ground it stands on exactly is still hit.
    constexpr float kLift = 0.05f;
    constexpr float kPast = 1e-3f;
    const engine::Transform* own = shadow.transform();
    engine::Vec3 from = origin + engine::Vec3(0.f, kLift, 0.f);
    float reach = maxDistance + kLift;
    for (int tries = 0; tries < 4 && reach > 0.f; ++tries) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, {0.f, -1.f, 0.f}, reach, engine::Physics::kDefaultRaycastLayers,
                                      hit))
            return std::nullopt;
        const engine::Transform* t = hit.collider->transform();
        if (t != own && !t->IsChildOf(own)) return engine::GroundHit{hit.point, hit.normal};
        from = hit.point - engine::Vec3(0.f, kPast, 0.f);
        reach -= hit.distance + kPast;
    }
    return std::nullopt;
}

}  // namespace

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
    demo::RegisterDemoTypes();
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
    std::error_code ec;
    if (std::filesystem::is_directory(OBBY_SOURCE_DIR "/content", ec)) return OBBY_SOURCE_DIR "/content";
#endif
    return "content";
}

namespace {
/// The scenes under content/scenes/, for the message about a scene that is not there.
std::string SceneList(const std::string& content) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(content + "/scenes", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

/// "==== obby 0.1 run 2026-12-24 09:00:00 UTC: --headless --frames 600": where a run starts in
/// the log file, and how it was started.
std::string RunHeader(const AppOptions& options) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &utc);
    std::string args;
    for (const std::string& a : options.arguments) {
        // A header is one line, and a pasted option stays short.
        std::string shown = a.size() > 200 ? a.substr(0, 200) + "..." : a;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        args += " " + shown;
    }
    return engine::Format("==== obby {} run {} UTC:{}", OBBY_VERSION, when,
                          args.empty() ? " (no options)" : args);
}
}  // namespace

BootResult OpenDataDirectory(const AppOptions& options) {
    if (!options.dataDir.empty() && !engine::DataDirectory::Set(options.dataDir))
        return {false, "cannot use data directory " + options.dataDir};
    const std::string& data = engine::DataDirectory::Path();
    if (!data.empty()) engine::Log::OpenFile(data + "/obby.log", RunHeader(options));
    // A store that cannot be opened still works in memory (and says so in the log).
    engine::Prefs::Open();
    return {true, {}};
}

void StartClock(const AppOptions& options) {
    // Real in windowed play; a set instant advancing with the simulation in headless runs and
    // whenever input is replayed or recorded, so those runs read the same dates every time.
    if (!options.clock.empty()) {
        engine::WallClock::StartSimulated(*engine::WallClock::ParseUtc(options.clock));
    } else if (options.headless || !options.replayFile.empty()) {
        engine::WallClock::StartSimulated(*engine::WallClock::ParseUtc(kDefaultClock));
    } else if (!options.recordFile.empty()) {
        engine::WallClock::UseRealTime();
        const std::int64_t now = engine::WallClock::UnixTicksNow();
        // Whole seconds, as the recording's header writes it.
        engine::WallClock::StartSimulated(now - now % engine::WallClock::kTicksPerSecond);
    } else {
        engine::WallClock::UseRealTime();
    }
}

BootResult Boot(const AppOptions& options) {
    if (BootResult opened = OpenDataDirectory(options); !opened.ok) return opened;

    RegisterAllTypes();
    engine::BlobShadow::SetGroundProvider(PhysicsGround);
    engine::Random::InitState(options.seed);
    DevSwitch::SetOn(options.dev);
    StartClock(options);
    // Tweens take their fixed place in each stage before any game system joins.
    engine::tween::Tweens::Init();

    const std::string content = ResolveContentDir(options);
    // Non-throwing checks: a folder or scene name longer than the file system allows is a bad
    // option like any other, not an abort.
    std::error_code ec;
    if (!std::filesystem::is_directory(content, ec))
        return {false, "content directory not found: " + content + (ec ? " (" + ec.message() + ")" : "")};
    engine::Resources::SetContentRoot(content);
    // Offline defaults are read from content/ (and saved answers from the data directory), never
    // from anywhere else on the machine.
    engine::WebRequest::SetFileRoots({content, engine::DataDirectory::Path()});
    // Runs that must play the same every time get web answers on a fixed frame.
    if (options.headless || !options.replayFile.empty())
        engine::WebRequest::SetDeterministicDelivery(kWebAnswerFrames);
    // The designers' mixer (groups and exposed volumes); the built-in one if it cannot be read.
    const std::string mixerFile = content + "/Audio/mixer.json";
    if (std::filesystem::is_regular_file(mixerFile, ec))
        if (auto mixer = engine::AudioMixer::LoadFile(mixerFile)) engine::AudioSystem::Get().SetMixer(mixer);
    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    if (!std::filesystem::is_regular_file(content + "/scenes/" + scene + ".json", ec))
        return {false, "scene not found: " + scene + " (looked in " + content +
                           "/scenes/; there are: " + SceneList(content) + ")"};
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
    engine::WebRequest::Shutdown();
    engine::Scene::Active().Clear();
    // Assets go while the systems they hand resources back to still live.
    engine::Resources::UnloadAll();
    engine::Prefs::Close();
    engine::Log::CloseFile();
}

}  // namespace obby
