/*
 * Gives each services test a fresh world and the means to drive it. SetUp adds a data folder, a
 * settings store, a fixed clock and substitute services to the GUI fixture, and TearDown removes
 * them, scene first. In between, a test installs the services it needs, loads a scene from JSON
 * and advances it by frames, waiting in real time for web answers. NextRun imitates a restart:
 * scene, clock and logs go, while stored settings and installed services stay.
 */
#include "tests/services/ServicesTestSupport.h"

#include <chrono>
#include <thread>

#include "engine/assets/SceneLoader.h"
#include "engine/platform/Application.h"
#include "services/remoteconfig/AppRemoteDatas.h"
#include "toolkit/Common/GameExtensions.h"
#include "toolkit/ToolkitTypes.h"

namespace API::test {

// Numbers are marked with # and print with six decimals: event e with v = 0.5 gives
// e(v=#0.500000). A value that is neither text nor double would make std::get throw.
std::vector<std::string> RecordingAnalytics::Lines() const {
    std::vector<std::string> out;
    for (const Sent& e : events) {
        std::string line = e.name + "(";
        for (size_t i = 0; i < e.params.size(); ++i) {
            if (i) line += ",";
            line += e.params[i].Name + "=";
            if (const auto* text = std::get_if<std::string>(&e.params[i].Value))
                line += *text;
            else
                line += "#" + std::to_string(std::get<double>(e.params[i].Value));
        }
        out.push_back(line + ")");
    }
    return out;
}

void ServicesTest::SetUp() {
    GuiTest::SetUp();
    RegisterServicesTypes();
    dataDir = contentDir / "data";
    std::filesystem::create_directories(dataDir);
    engine::DataDirectory::Set(dataDir.string());
    engine::Prefs::Open((dataDir / "settings.db").string());
    engine::Application::SetHeadless(true);
    engine::Application::ClearOpenedUrls();
    OrvikExtension::GameExtensions::IsFirstSessionInDay = false;
    ServicesClock::SetWallNow(
        OrvikExtension::DateTime(2026, 12, 24, 12, 0, 0, OrvikExtension::DateTimeKind::Local));
    // No remote endpoint unless a test gives one: the service is then not available.
    Sdk::RemoteConfigService::Install(std::make_unique<Sdk::WebRemoteConfigService>(std::string(), 1.f));
    auto recording = std::make_unique<RecordingAnalytics>();
    // Taken before the move, which leaves the unique_ptr empty.
    analytics = recording.get();
    Sdk::AnalyticsService::Install(std::move(recording));
    Sdk::MediationSdk::Install(nullptr);
}

void ServicesTest::TearDown() {
    // The scene goes first, while the services its objects may still call are installed.
    scene.Clear();
    engine::WebRequest::Shutdown();
    Sdk::MediationSdk::Install(nullptr);
    Sdk::RemoteConfigService::Install(nullptr);
    Sdk::AnalyticsService::Install(nullptr);
    Sdk::AttributionService::Install(nullptr);
    ServicesClock::SetWallNow(std::nullopt);
    engine::Prefs::Close();
    GuiTest::TearDown();
}

ScriptedSdk& ServicesTest::InstallScriptedSdk() {
    auto sdk = std::make_unique<ScriptedSdk>();
    ScriptedSdk& ref = *sdk;
    Sdk::MediationSdk::Install(std::move(sdk));
    return ref;
}

void ServicesTest::UseRemoteEndpoint(const std::string& url, float timeout) {
    Sdk::RemoteConfigService::Install(std::make_unique<Sdk::WebRemoteConfigService>(url, timeout));
}

// The condition is tested before the first frame, so one that already holds runs none. The limit
// is wall time, and the short sleep gives pending requests real time to be answered.
bool ServicesTest::RunUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ServicesTest::LoadScene(const std::string& objectsJson) {
    // A new name each time: the store keeps what it has read.
    static int count = 0;
    const std::string name = "test" + std::to_string(++count);
    WriteContent("scenes/" + name, "{\"objects\": [" + objectsJson + "]}");
    ASSERT_TRUE(engine::SceneLoader::Load(name));
}

// Counts lines, not occurrences; an empty part matches every line.
size_t ServicesTest::InfoCount(const std::string& part) const {
    size_t n = 0;
    for (const std::string& line : infos)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

void ServicesTest::NextRun() {
    scene.Clear();
    engine::WebRequest::Shutdown();
    // Committed after the scene is gone, so that settings written while it is cleared are
    // included.
    engine::Prefs::Commit();
    engine::Time::Reset();
    engine::tween::Tweens::Reset();
    infos.clear();
    errors.clear();
}

}  // namespace API::test
