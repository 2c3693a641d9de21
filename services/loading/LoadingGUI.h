#pragma once
// The start-up screen. Opening it fills the bar over the app-open ad's time limit + 1 s; once
// the start-up app-open ad is settled (AdManager::IsAOAShowed, and remote configuration processed
// when waitFirebase is set) the bar runs from where it stands to full in endLoadTime seconds
// instead. When full, it waits for the caller's condition (SetWait), asks for the banner and
// closes, which runs its close callback. Exactly one closing step runs.
//
//   GUIController::Ins()->Open<LoadingGUI>()->SetWait([] { return StageManagerW::Ins()->IsInitilized(); })
//       ->OnClose([] { /* continue start-up */ });
// The bar ignores the time scale, so it moves while play is paused.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "toolkit/GUI/BaseGUI.h"

namespace API {

class LoadingGUI : public OrvikExtension::GUI::BaseGUI {
public:
    /// The progress bar (a filled image, 0..1).
    engine::WeakRef<engine::ui::Image> loadImage;
    /// Seconds of the final fill once the screen may end early.
    float endLoadTime = 1.f;
    /// Also wait for remote configuration before ending early.
    bool waitFirebase = false;

    /// Stores the caller's condition, tested before closing; returns the screen for chaining.
    LoadingGUI* SetWait(std::function<bool()> wait);
    /// Chains the close callback after SetWait.
    LoadingGUI* OnCloseThen(std::function<void()> callback) {
        OnClose(std::move(callback));
        return this;
    }

    void Open() override;
    void StartLoad();
    /// Replaces the fill tween: to `amount` over `time` real seconds, linear; then `finish`.
    void Load(float time, float amount, std::function<void()> finish);
    /// The screen may end early.
    bool CheckEnd() const;

    bool NeedWait() const { return needWait; }
    bool LoadEnded() const { return loadEnded; }

private:
    void WaitEndLoad();
    void BeginClosing();
    engine::Routine IEWatchEnd();
    engine::Routine IEClose();

    engine::tween::Tween loadTween;
    std::function<bool()> Wait;
    bool needWait = false;
    bool loadEnded = false;
};

}  // namespace API
