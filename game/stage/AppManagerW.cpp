#include "game/stage/AppManagerW.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/stage/StageManagerW.h"
#include "toolkit/Audio/AudioManager.h"

void AppManagerW::Start() {
    // Until the loading screen joins the build, start-up waits for the first world itself.
    auto isReady = [] { return StageManagerW::Ins() && StageManagerW::Ins()->IsInitilized(); };
    struct Waiter {
        static engine::Routine Run(AppManagerW* self, std::function<bool()> ready) {
            co_await engine::WaitUntil(ready);
            self->OnLoadingClosed();
        }
    };
    StartCoroutine(Waiter::Run(this, isReady));
}

void AppManagerW::OnLoadingClosed() {
    if (auto* audio = OrvikExtension::Audio::AudioManager::Ins(); audio && bgSound)
        audio->ChangeBGMusic(bgSound, false);
}

void AppManagerW::OnRate(int star) {
    engine::Log::Info("Rate: {}", star);
}
