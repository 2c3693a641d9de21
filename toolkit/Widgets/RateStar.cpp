/*
 * Turns a button click into OnSelect; the number is read at click time, so the popup may assign it
 * after Awake.
 */
#include "toolkit/Widgets/RateStar.h"

namespace OrvikExtension::GUI {

void RateStar::Awake() {
    if (!getButton) getButton.Reset(GetComponent<engine::ui::Button>());
    if (engine::ui::Button* b = getButton.Get())
        listeners() += b->onClick.Subscribe([this] { OnSelect.Invoke(star); });
}

}  // namespace OrvikExtension::GUI
