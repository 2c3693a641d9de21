#pragma once
// The rating popup and the rating flow.
//
// Flow (RateApp, at each prompt point such as the stage-clear screen): the stored "rate_count"
// grows by 1; when it is now exactly 1 or 5 and the player has not been sent to the store
// before ("is_rated_app"), the popup opens.
//
// Popup: tapping star n lights stars 1..n and raises OnRate(n) at once; timeDelayClose real
// seconds later it opens the store page when n >= minStar, then closes. Further taps meanwhile
// are ignored. The close button closes it and raises OnRate(0).
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "toolkit/GUI/BasePopupGUI.h"
#include "toolkit/Widgets/RateStar.h"

namespace OrvikExtension::GUI {

class RateGUI : public BasePopupGUI {
public:
    /// Real seconds from the tap to the store page and the close.
    float timeDelayClose = 0.5f;
    /// Fewest stars that lead to the store.
    int minStar = 4;
    std::shared_ptr<engine::ui::Sprite> activeSprite;
    std::shared_ptr<engine::ui::Sprite> deactiveSprite;
    std::vector<engine::WeakRef<RateStar>> stars;
    engine::WeakRef<engine::ui::Button> closeButton;
    bool rated = false;
    /// The stars given (0: closed without rating).
    static inline engine::Event<int> OnRate;

    void SetUp() override;
    void Open() override;

    /// The rating flow's entry: counts the prompt and opens the popup on the 1st and 5th.
    static void RateApp();
    /// Remembers that the player went to rate, and opens the store page of the game.
    static void OpenGoogleStore();

private:
    void OnSelectStar(int selected);
    void OnCloseButton();
    engine::tween::Tween delayClose_;
};

}  // namespace OrvikExtension::GUI
