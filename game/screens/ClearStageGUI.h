#pragma once
// The stage-clear popup, opened at every third stage reached. It pauses play, grants the coin
// reward it shows (coinReward, once per opening), moves the next skin's unlock progress on by
// one and, at its 2nd and 6th opening, asks for a rating.
//
// Buttons: next goes through the gameplay manager's interstitial ("close_clear_Stage_gui") and
// closes when it calls back; get-skin shows a rewarded ad ("get_skin_" + skin ID) and, when it
// was watched, owns the skin and closes; otherwise the popup stays open.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Datas/StoredKey.h"
#include "toolkit/GUI/BasePauseGUI.h"

namespace engine {
class GameObject;
}

class SkinDataW;

class ClearStageGUI : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<engine::ui::Button> nextButton;
    engine::WeakRef<engine::ui::Button> getSkinButton;
    /// Shown when a skin is left to unlock, and when none is.
    engine::WeakRef<engine::GameObject> skinGroup;
    engine::WeakRef<engine::GameObject> noSkinGroup;
    /// Each shows the next skin's avatar.
    std::vector<engine::WeakRef<engine::ui::Image>> skinImages;
    engine::WeakRef<engine::ui::Image> skinProgressImage;
    engine::WeakRef<engine::ui::Text> skinProgressText;
    engine::WeakRef<engine::ui::Text> coinText;
    /// The skin whose progress is shown; none when every skin is unlocked.
    std::shared_ptr<SkinDataW> nextSkin;

    /// Coins a stage clear shows and grants.
    static constexpr int coinReward = 100;
    /// Openings of this popup so far.
    static constexpr OrvikExtension::StoredKey<int> kOpenCount{"clear_Stage_open_count", 0};
    static int OpenCount();
    static void SetOpenCount(int value);
    /// The remote switch of the rating prompt (on without remote configuration).
    static bool UseRate();

    void SetUp() override;
    void Open() override;

    /// "{0}%" of a fraction, rounded to the nearest whole percent, halves to the even
    /// neighbour: 0.125 -> "12%", 0.375 -> "38%".
    static std::string FormatPercent(float fraction);

    /// The first skin of the skin list that is not unlocked (none when all are).
    static std::shared_ptr<SkinDataW> FindNextSkin();

private:
    void SetUpSkin();
    void OnNext();
    void OnGetSkin();
    engine::tween::Tween fillTween_, textTween_;
};
