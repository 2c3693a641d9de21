/*
 * Counts the popup in at Open but out only in OnClosed, so one whose hide animation is still
 * playing, or is reopened meanwhile, stays counted exactly once.
 */
#include "toolkit/GUI/BasePopupGUI.h"

namespace OrvikExtension::GUI {

BasePopupGUI::~BasePopupGUI() = default;

void BasePopupGUI::SetUp() {
    BaseGUI::SetUp();
    for (const auto& ref : closeButtons)
        if (engine::ui::Button* button = ref.Get())
            listeners() += button->onClick.Subscribe([this] { Close(); });
}

void BasePopupGUI::Open() {
    BaseGUI::Open();
    if (counted_) return;
    counted_ = true;
    ++OpeningCount;
}

void BasePopupGUI::OnClosed() {
    BaseGUI::OnClosed();
    if (!counted_) return;
    counted_ = false;
    --OpeningCount;
}

}  // namespace OrvikExtension::GUI
