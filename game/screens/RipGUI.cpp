/*
 * Sends each choice on the death popup through an ad call and then on to the gameplay manager. The
 * callbacks hold the popup weakly and look the manager up when they run, so the chosen action
 * still happens if the popup has gone by then. The SetUp without arguments wires the buttons; the
 * one with canRevive picks which of two is offered.
 */
#include "game/screens/RipGUI.h"

#include "engine/core/GameObject.h"
#include "game/screens/ScreenAds.h"
#include "game/screens/ScreenOrder.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/StageData.h"

void RipGUI::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (engine::ui::Button* b = replayButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnReplay(); });
    if (engine::ui::Button* b = reviveButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnRevive(); });
    if (engine::ui::Button* b = skipButton.Get()) listeners() += b->onClick.Subscribe([this] { OnSkip(); });
}

std::string RipGUI::StageID() {
    DataManagerW* data = DataManagerW::Ins();
    // When the data manager, the worlds or the stage is missing, the ID is empty and the placement
    // is just the bare prefix, such as "revive_".
    const StageData* stage = data && data->Worlds() ? data->Worlds()->GetLastUnlockedStage() : nullptr;
    return stage ? stage->ID : std::string();
}

void RipGUI::OnReplay() {
    engine::WeakRef<RipGUI> self(this);
    // Shared by both routes below, so the popup closes whether or not there is a manager to show
    // the interstitial.
    const auto replay = [self] {
        if (RipGUI* me = self.Get()) me->Close();
        if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) gameplay->ReplayStage();
    };
    if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) {
        gameplay->ShowInter("replay_Stage", replay);
        return;
    }
    // Without a gameplay manager no ad is shown, and this call only closes the popup.
    replay();
}

void RipGUI::OnRevive() {
    engine::WeakRef<RipGUI> self(this);
    // The stage ID is read at the press, before the ad starts.
    ScreenAds::ShowRewardedVideo("revive_" + StageID(), [self](bool watched) {
        if (!watched) return;  // the popup stays and the character stays dead
        if (RipGUI* me = self.Get()) me->Close();
        if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) gameplay->Revive();
    });
}

void RipGUI::OnSkip() {
    engine::WeakRef<RipGUI> self(this);
    ScreenAds::ShowRewardedVideo("skip_Stage_" + StageID(), [self](bool watched) {
        if (!watched) return;
        // The popup closes before the stage is skipped, the same order as for replay and revive.
        if (RipGUI* me = self.Get()) me->Close();
        if (GameplayManagerW* gameplay = GameplayManagerW::Ins()) gameplay->SkipStage();
    });
}

void RipGUI::SetUp(bool canRevive) {
    // The two buttons get opposite states, so revive and skip are never offered together.
    if (engine::ui::Button* b = reviveButton.Get()) b->gameObject()->SetActive(canRevive);
    if (engine::ui::Button* b = skipButton.Get()) b->gameObject()->SetActive(!canRevive);
}
