/*
 * Leads start-up from the loading screen into play. Start takes one of two paths, with or without
 * a loading screen, and both wait on FirstWorldReady and end in OnLoadingClosed, which starts the
 * music, opens the play screens and activates the player. Rating logs and the problem message are
 * independent of that sequence.
 */
#include "game/stage/AppManagerW.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/screens/CurrencyGUI.h"
#include "game/screens/PlayGUIParkour.h"
#include "game/screens/SelectRoleGUIW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/PrefKeysC2.h"
#include "game/stage/StageManagerW.h"
#include "services/analytics/FirebaseLogger.h"
#include "services/loading/LoadingGUI.h"
#include "toolkit/Audio/AudioManager.h"
#include "toolkit/GUI/GUIController.h"
#include "toolkit/Widgets/RateGUI.h"

using OrvikExtension::GUI::GUIController;

namespace {
bool FirstWorldReady() {
    // The instance is checked on every call, so a stage manager that does not exist yet simply
    // means "not ready".
    return StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized();
}

engine::Routine IEStartWithoutLoadingScreen(AppManagerW* self) {
    auto ready = [] { return FirstWorldReady(); };
    // Without this wait, play would begin before the stage manager is initialised.
    co_await engine::WaitUntil(ready);
    self->OnLoadingClosed();
}
}  // namespace

void AppManagerW::Start() {
    listeners() += OrvikExtension::GUI::RateGUI::OnRate.Subscribe([this](int star) { OnRate(star); });
    API::LoadingGUI* loading = GUIController::Ins()->Open<API::LoadingGUI>();
    if (!loading) {
        // No loading screen in this build of the content: start-up still waits for the first
        // world, then goes on as the screen's close would.
        engine::Log::Error("AppManagerW: no loading screen; starting once the first world is built");
        StartCoroutine(IEStartWithoutLoadingScreen(this));
        return;
    }
    engine::Log::Info("AppManagerW: loading screen opened");
    // The close callback is the only way into play on this path, so it is attached together with
    // the wait condition.
    loading->SetWait([] { return FirstWorldReady(); })->OnCloseThen([this] { OnLoadingClosed(); });
}

void AppManagerW::OnLoadingClosed() {
    engine::Log::Info("AppManagerW: loading screen closed, play begins");
    // The gameplay manager gets the music if it exists, even when bgSound is empty; the audio
    // manager is the fallback and is used only with a clip.
    if (GameplayManagerW* gameplay = GameplayManagerW::Ins())
        gameplay->StartMusic(bgSound);
    else if (auto* audio = OrvikExtension::Audio::AudioManager::Ins(); audio && bgSound)
        audio->ChangeBGMusic(bgSound, false);
    // The default of 0 makes a missing key count as a first run.
    if (engine::Prefs::GetInt(PrefKeysC2::SELECT_ROLE, 0) == 0) GUIController::Ins()->Open<SelectRoleGUIW>();
    GUIController::Ins()->Open<PlayGUIParkour>();
    GUIController::Ins()->Open<CurrencyGUI>();
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    // Comes last, so the character is activated only after the HUD and the coin bar have been
    // opened.
    if (gameplay) gameplay->SetPlayerActive(true);
}

void AppManagerW::OnRate(int star) {
    engine::Log::Info("Rate: {}", star);
    if (auto* logger = API::LogEvent::FirebaseLogger::Ins())
        logger->LogEvent("rate_app", {"star", std::to_string(star)});
}

void AppManagerW::ShowProblem(const std::string& message) {
    // Logged first, so the message is kept even if the template cannot be loaded and nothing
    // appears on screen.
    engine::Log::Error("AppManagerW: {}", message);
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>(kProblemTemplate);
    engine::GameObject* shown = original ? engine::Instantiate(original) : nullptr;
    if (!shown) return;
    if (auto* text = shown->GetComponentInChildren<engine::ui::Text>()) text->text = message;
}
