#pragma once
// Base of every screen (the play HUD, the currency bar, popups, the loading screen). A screen
// is a template under content/GUI/<class name>.json whose root carries the screen component, a
// Canvas and a GUIAnim; GUIController creates it from the template the first time it is asked
// for and keeps it for the rest of the run.
//
// What runs once and what runs every time:
//   SetUp()     once, when the screen is created (its creation hook does only this): look up
//               the animation, wire buttons. Overrides call the base first.
//   Open()      every opening: activates the object and plays the show animation; OnOpened()
//               when it has finished. Opening an open screen plays it again.
//   Close()     every closing: runs and clears the close callback (OnClose) first, then plays
//               the hide animation; when it has finished, deactivates the object and calls
//               OnClosed(). Closing a closed screen plays the hide animation again.
// Overrides of Open, Close, OnOpened and OnClosed call the base version.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "toolkit/GUI/GUIAnim.h"

namespace OrvikExtension::GUI {

class BaseGUI : public engine::Component {
public:
    /// Abstract: only screen classes are made.
    ~BaseGUI() override = 0;

    /// The show/hide animation, looked up on the screen at set-up.
    engine::WeakRef<Animation::GUIAnim> anim;
    engine::WeakRef<engine::ui::Canvas> mainCanvas;
    /// Runs once, at the start of the next Close, then is cleared.
    std::function<void()> CloseCallback;

    /// The canvas on the screen's root object (looked up on first use, then cached).
    engine::ui::Canvas* MainCanvas();
    /// The name of the screen's class (its registered type name).
    std::string GuiName() const;

    /// The creation hook: calls SetUp, nothing else.
    void Awake() final { SetUp(); }

    virtual void SetUp();
    virtual void Open();
    virtual void Close();
    virtual void OnOpened() {}
    virtual void OnClosed();
    /// Sets the close callback, replacing an earlier one.
    void OnClose(std::function<void()> callback) { CloseCallback = std::move(callback); }
};

}  // namespace OrvikExtension::GUI
