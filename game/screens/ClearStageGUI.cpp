/*
 * Runs the stage-clear popup from its opening to its close. Open picks nextSkin, which SetUpSkin
 * then advances and draws and OnGetSkin can later own, so the choice has to come before the
 * drawing. Both ways out, the next button and a watched ad, can finish in a callback after the
 * popup is gone, so those callbacks hold it weakly and close it only if it still exists.
 */
#include "game/screens/ClearStageGUI.h"

#include <cmath>
#include "engine/core/Format.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/ValueTweens.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/screens/ScreenAds.h"
#include "game/screens/ScreenOrder.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "services/remoteconfig/AppRemoteDatas.h"
#include "toolkit/Widgets/RateGUI.h"

int ClearStageGUI::OpenCount() {
    return engine::Prefs::GetInt(kOpenCount.key, kOpenCount.defaultValue);
}

void ClearStageGUI::SetOpenCount(int value) {
    engine::Prefs::SetInt(kOpenCount.key, value);
}

bool ClearStageGUI::UseRate() {
    const API::RemoteConfig::AppRemoteDatas* remote = API::RemoteConfig::AppRemoteDatas::Ins();
    return remote ? remote->UseRate : API::RemoteConfig::kUseRateDefault;
}

std::string ClearStageGUI::FormatPercent(float fraction) {
    // NaN and infinity have no integer value to convert to, so they are shown as 0%.
    if (!std::isfinite(fraction)) fraction = 0.f;
    return engine::Format("{}%", static_cast<long long>(std::nearbyint(fraction * 100.f)));
}

std::shared_ptr<SkinDataW> ClearStageGUI::FindNextSkin() {
    DataManagerW* data = DataManagerW::Ins();
    if (!data || !data->ShopSkins()) return nullptr;
    // List order decides which skin comes next; null records are passed over.
    for (const auto& record : data->ShopSkins()->Datas)
        if (record && !record->IsUnlocked()) return std::dynamic_pointer_cast<SkinDataW>(record);
    return nullptr;
}

void ClearStageGUI::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (engine::ui::Button* b = nextButton.Get()) listeners() += b->onClick.Subscribe([this] { OnNext(); });
    if (engine::ui::Button* b = getSkinButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnGetSkin(); });
}

void ClearStageGUI::Open() {
    // Step 1: the pause-popup open.
    BasePauseGUI::Open();

    // Step 2: from the second opening on, a rating prompt (the flow opens the popup at its
    // 1st and 5th prompt, so at the 2nd and 6th clear).
    const int openCount = OpenCount() + 1;
    // Stored before the prompt, so the opening counts whether or not a rating is asked for. A
    // stored 0 becomes 1 and asks nothing; a stored 1 becomes 2 and asks if UseRate allows it.
    SetOpenCount(openCount);
    if (openCount > 1 && UseRate()) OrvikExtension::GUI::RateGUI::RateApp();

    // Steps 3-4: the next skin's progress.
    nextSkin = FindNextSkin();
    SetUpSkin();

    // Step 5: the coin reward shown, and granted: the screen promises it, once per opening.
    if (engine::ui::Text* text = coinText.Get()) text->text = engine::Format("+{}", coinReward);
    if (DataManagerW* data = DataManagerW::Ins()) data->GetCoin(coinReward, 1);
}

void ClearStageGUI::SetUpSkin() {
    // Tweens left from an earlier opening would go on writing their old values over the ones set
    // below.
    fillTween_.Kill(false);
    textTween_.Kill(false);
    // Step 1: which group shows.
    if (engine::GameObject* g = skinGroup.Get()) g->SetActive(nextSkin != nullptr);
    if (engine::GameObject* g = noSkinGroup.Get()) g->SetActive(nextSkin == nullptr);
    // Hidden before the early return, so a button shown at an earlier opening does not stay when
    // no skin is left.
    if (engine::ui::Button* b = getSkinButton.Get()) b->gameObject()->SetActive(false);
    if (!nextSkin) return;

    // Step 2: where the progress stands.
    const float p0 = nextSkin->UnlockPercent();
    engine::ui::Image* fill = skinProgressImage.Get();
    if (fill) fill->SetFillAmount(p0);
    if (engine::ui::Text* text = skinProgressText.Get()) text->text = FormatPercent(p0);

    // Steps 3-4: one step on, animated over half a second of real time.
    nextSkin->SetUnlockProgress(nextSkin->UnlockProgress() + 1);
    const float p1 = nextSkin->UnlockPercent();
    if (fill) {
        // The tween can outlast the image, so it looks the image up through a weak reference on
        // each update. Unscaled time keeps it running while the popup pauses play.
        engine::WeakRef<engine::ui::Image> image(fill);
        fillTween_ = engine::tween::Float(p0, p1, 0.5f,
                                          [image](float v) {
                                              if (engine::ui::Image* i = image.Get()) i->SetFillAmount(v);
                                          })
                         .SetEase(engine::tween::Ease::Linear)
                         .SetUnscaled()
                         .SetTarget(gameObject());
    }
    if (engine::ui::Text* text = skinProgressText.Get()) {
        engine::WeakRef<engine::ui::Text> label(text);
        // Runs beside the fill with the same range, length and easing, so the number and the bar
        // agree throughout.
        textTween_ = engine::tween::Float(p0, p1, 0.5f,
                                          [label](float v) {
                                              if (engine::ui::Text* t = label.Get())
                                                  t->text = FormatPercent(v);
                                          })
                         .SetEase(engine::tween::Ease::Linear)
                         .SetUnscaled()
                         .SetTarget(gameObject());
    }

    // Step 5: a full progress unlocks the skin at once; taking it is the ad button's offer.
    const bool canUnlock = nextSkin->CanUnlock();
    if (engine::ui::Button* b = getSkinButton.Get()) b->gameObject()->SetActive(canUnlock);
    // nextSkin keeps pointing at this skin after the unlock, so the get-skin button can still own
    // it during this opening.
    if (canUnlock) nextSkin->Unlock();

    // Step 6: its picture.
    for (const auto& image : skinImages)
        if (engine::ui::Image* i = image.Get()) i->sprite = nextSkin->Avatar;
}

void ClearStageGUI::OnNext() {
    engine::WeakRef<ClearStageGUI> self(this);
    const auto close = [self] {
        if (ClearStageGUI* me = self.Get()) me->Close();
    };
    if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) {
        // Closing is left to the callback here; the direct call below serves only when there is no
        // gameplay manager.
        gameplay->ShowInter("close_clear_Stage_gui", close);
        return;
    }
    close();
}

void ClearStageGUI::OnGetSkin() {
    if (!nextSkin) return;
    engine::WeakRef<ClearStageGUI> self(this);
    // The callback holds its own strong reference, so the skin whose ad was watched is the one
    // owned, even if the popup has been destroyed or nextSkin has changed by then.
    std::shared_ptr<SkinDataW> skin = nextSkin;
    ScreenAds::ShowRewardedVideo("get_skin_" + skin->ID, [self, skin](bool watched) {
        if (!watched) return;
        skin->Own();
        if (ClearStageGUI* me = self.Get()) me->Close();
    });
}
