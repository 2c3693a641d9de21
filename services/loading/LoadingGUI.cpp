/*
 * Drives the start-up screen from opening to closing. StartLoad begins two paths at once: a long
 * fill, and a coroutine that swaps it for a short fill as soon as CheckEnd allows. Both lead to
 * BeginClosing, where loadEnded lets only the first one through. The caller's condition is looked
 * at only after that, so SetWait can still be called after Open.
 */
#include "services/loading/LoadingGUI.h"

#include "engine/core/Log.h"
#include "engine/tween/ValueTweens.h"
#include "services/ads/AdManager.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace API {

LoadingGUI* LoadingGUI::SetWait(std::function<bool()> wait) {
    Wait = std::move(wait);
    needWait = true;
    return this;
}

void LoadingGUI::Open() {
    BaseGUI::Open();
    StartLoad();
}

void LoadingGUI::StartLoad() {
    if (engine::ui::Image* image = loadImage.Get()) image->fillAmount = 0.f;
    const Ads::AdManager* ads = Ads::AdManager::Ins();
    // Without an ad manager the limit comes from a default-constructed setting. A limit of 5 s
    // would give a fill of 6 s.
    const float time =
        (ads ? ads->RemoteSettings.MaxTimeLoadAOAInStart : Ads::AdsRemoteSetting{}.MaxTimeLoadAOAInStart) +
        1.f;
    engine::Log::Info("Load in {}s.", time);
    Load(time, 1.f, [this] { WaitEndLoad(); });
    StartCoroutine(IEWatchEnd());
}

void LoadingGUI::Load(float time, float amount, std::function<void()> finish) {
    // The running fill is stopped first, otherwise two tweens would write fillAmount at the same
    // time.
    loadTween.Kill(false);
    engine::WeakRef<engine::ui::Image> image = loadImage;
    loadTween = engine::tween::To([image] { return image ? image->fillAmount : 0.f; },
                                  [image](float v) {
                                      if (image) image->fillAmount = v;
                                  },
                                  amount, time)
                    .SetEase(engine::tween::Ease::Linear)
                    .SetUnscaled()
                    .SetTarget(gameObject())
                    .OnComplete(std::move(finish));
}

bool LoadingGUI::CheckEnd() const {
    const Ads::AdManager* ads = Ads::AdManager::Ins();
    if (ads && !ads->IsAOAShowed()) return false;
    if (!waitFirebase) return true;
    // A missing remote manager blocks the early end, unlike a missing ad manager; the long fill
    // then closes the screen.
    const RemoteConfig::RemoteConfigManager* remote = RemoteConfig::RemoteConfigManager::Ins();
    return remote && remote->IsFetchedDatas();
}

engine::Routine LoadingGUI::IEWatchEnd() {
    auto mayEnd = [this] { return CheckEnd(); };
    co_await engine::WaitUntil(mayEnd);
    // The long fill may have completed during the wait, and closing is then already under way.
    if (loadEnded) co_return;
    Load(endLoadTime, 1.f, [this] { BeginClosing(); });
}

void LoadingGUI::WaitEndLoad() {
    BeginClosing();
}

void LoadingGUI::BeginClosing() {
    if (loadEnded) return;
    loadEnded = true;
    StartCoroutine(IEClose());
}

engine::Routine LoadingGUI::IEClose() {
    if (needWait) {
        // An empty function counts as ready, since calling it would throw.
        auto ready = [this] { return !Wait || Wait(); };
        co_await engine::WaitUntil(ready);
    }
    if (Ads::AdManager* ads = Ads::AdManager::Ins()) ads->ShowBanner();
    Close();
}

}  // namespace API
