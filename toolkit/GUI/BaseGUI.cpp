/*
 * Opens and closes a screen by switching its object on or off around an optional animation. SetUp
 * finds the animation on the same object; Open and Close then hand it a completion step, or run
 * that step at once after logging an error when there is none.
 */
#include "toolkit/GUI/BaseGUI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/Common/TypeName.h"

namespace OrvikExtension::GUI {

BaseGUI::~BaseGUI() = default;

engine::ui::Canvas* BaseGUI::MainCanvas() {
    // Looked up on first use, and again if the canvas found earlier is gone.
    if (!mainCanvas) mainCanvas.Reset(GetComponent<engine::ui::Canvas>());
    return mainCanvas.Get();
}

std::string BaseGUI::GuiName() const {
    if (const engine::TypeInfo* type = engine::ComponentRegistry::Get().TypeOf(*this)) return type->name();
    return ReadableTypeName(typeid(*this));
}

void BaseGUI::SetUp() {
    anim.Reset(GetComponent<Animation::GUIAnim>());
}

void BaseGUI::Open() {
    gameObject()->SetActive(true);
    // The animation may finish after this screen is destroyed; the weak reference then reads empty
    // and the step does nothing.
    engine::WeakRef<BaseGUI> self(this);
    auto opened = [self] {
        if (BaseGUI* me = self.Get()) me->OnOpened();
    };
    if (Animation::GUIAnim* a = anim.Get()) {
        a->PlayAnim(Animation::GraphicState::Visible, opened);
        return;
    }
    engine::Log::Error("[GuiController] {} has no GUIAnim on its root; it opens without animation",
                       GuiName());
    opened();
}

void BaseGUI::Close() {
    // The callback runs before the hide animation starts, not once the screen is hidden.
    if (CloseCallback) {
        // Cleared before it runs, so a callback that sets a new one keeps it.
        std::function<void()> callback = std::move(CloseCallback);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly to make
        // the callback run once.
        CloseCallback = nullptr;
        callback();
    }
    engine::WeakRef<BaseGUI> self(this);
    auto closed = [self] {
        BaseGUI* me = self.Get();
        if (!me) return;
        // Switched off before OnClosed, so the screen is hidden even if an override skips the
        // base.
        me->gameObject()->SetActive(false);
        me->OnClosed();
    };
    if (Animation::GUIAnim* a = anim.Get()) {
        a->PlayAnim(Animation::GraphicState::Hidden, closed);
        return;
    }
    engine::Log::Error("[GuiController] {} has no GUIAnim on its root; it closes without animation",
                       GuiName());
    closed();
}

void BaseGUI::OnClosed() {
    gameObject()->SetActive(false);
}

}  // namespace OrvikExtension::GUI
