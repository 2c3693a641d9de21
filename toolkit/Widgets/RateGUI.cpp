/*
 * Counts the prompt points, opens the popup at chosen counts and accepts one answer per opening.
 * SetUp numbers the stars and subscribes to them and to the close button; a star's event reaches
 * OnSelectStar, which lights the row, reports the number and schedules the store page and the
 * close. The star and close paths share the rated flag, so whichever comes first blocks the other
 * until Open clears it.
 */
#include "toolkit/Widgets/RateGUI.h"

#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/tween/DelayedCall.h"
#include "toolkit/Datas/PlayerDatas.h"
#include "toolkit/GUI/GUIController.h"
#include "toolkit/Widgets/StoreConfig.h"

namespace OrvikExtension::GUI {

void RateGUI::SetUp() {
    BasePopupGUI::SetUp();
    int number = 1;
    for (const auto& ref : stars) {
        RateStar* s = ref.Get();
        if (!s) continue;
        // Numbering comes after the null check, so an empty slot leaves no gap: with the second of
        // three empty, the other two become 1 and 2.
        s->star = number++;
        if (engine::ui::Image* image = s->starImage.Get()) {
            image->sprite = deactiveSprite;
            image->SetNativeSize();
        }
        listeners() += s->OnSelect.Subscribe([this](int selected) { OnSelectStar(selected); });
    }
    if (engine::ui::Button* b = closeButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnCloseButton(); });
}

void RateGUI::Open() {
    BasePopupGUI::Open();
    rated = false;
}

void RateGUI::OnSelectStar(int selected) {
    if (rated) return;
    rated = true;
    for (const auto& ref : stars)
        if (RateStar* s = ref.Get())
            if (engine::ui::Image* image = s->starImage.Get()) {
                image->sprite = s->star <= selected ? activeSprite : deactiveSprite;
                image->SetNativeSize();
            }
    OnRate.Invoke(selected);
    // The popup may be gone before the delay ends, so the callback holds a weak reference and does
    // nothing once it is empty.
    engine::WeakRef<RateGUI> self(this);
    delayClose_ = engine::tween::DelayedCall(
                      timeDelayClose,
                      [self, selected] {
                          RateGUI* me = self.Get();
                          if (!me) return;
                          // With the default minStar of 4, a tap on star 4 or 5 leads to the
                          // store, while 3 only closes the popup.
                          if (selected >= me->minStar) OpenGoogleStore();
                          me->Close();
                      },
                      true)
                      .SetTarget(this);
}

void RateGUI::OnCloseButton() {
    // One answer per opening: a close after a star (during the delay before the store page),
    // or a second close, is ignored.
    if (rated) return;
    rated = true;
    Close();
    // Stars are numbered from 1, so listeners can tell this 0 from a real rating.
    OnRate.Invoke(0);
}

void RateGUI::RateApp() {
    // Saturates: a stored count at its largest stays there.
    const int stored = PlayerDatas::RateCount();
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    // Stored before the test, so the count advances even when no popup opens: a stored 4 becomes 5
    // and may open it, a stored 5 becomes 6 and does not.
    PlayerDatas::SetRateCount(count);
    if ((count == 1 || count == 5) && !PlayerDatas::IsRatedApp()) GUIController::Ins()->Open<RateGUI>();
}

void RateGUI::OpenGoogleStore() {
    PlayerDatas::SetIsRatedApp(true);
    auto config = engine::Resources::TryLoad<StoreConfig>(StoreConfig::kPath);
    // A config that cannot be loaded and one without an applicationId both give an empty string
    // here, and so share the error path below.
    const std::string url = config ? config->StorePageUrl() : std::string();
    if (url.empty()) {
        engine::Log::Error("content/{}.json: no applicationId; the store page cannot be opened",
                           StoreConfig::kPath);
        return;
    }
    engine::Application::OpenURL(url);
}

}  // namespace OrvikExtension::GUI
