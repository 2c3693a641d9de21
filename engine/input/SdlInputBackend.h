#pragma once
// Input from SDL. The app's event pump hands every SDL_Event to HandleEvent (or lets PumpEvents
// poll them); the backend translates them at once into engine events (keys by scancode, so keys
// keep their place on any layout; positions in screen pixels, bottom-left origin) and hands them
// to Input at the next Input stage.
//
// Touch: SDL's normalised finger coordinates are scaled by the screen size. SDL also fakes mouse
// events from fingers (and can fake fingers from the mouse); both fakes are dropped here, since
// Input itself lets the first finger drive the mouse and the mouse stand in for a finger.
// Application state: window focus gained/lost → FocusChanged; entering the background or
// minimising → paused, back to the foreground or restored → resumed; quit and terminate →
// QuitRequested.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputBackend.h"

namespace engine {

class SdlInputBackend final : public InputBackend {
public:
    /// The window whose coordinates mouse events use (nullptr: window points are pixels).
    void SetWindow(SDL_Window* window) { window_ = window; }

    /// Translates one SDL event; false when it is not an input event (it is ignored).
    bool HandleEvent(const SDL_Event& event);
    /// Polls every pending SDL event, raising OnRawEvent for each and translating it.
    void PumpEvents();
    /// Every event PumpEvents sees (window code listens for resizes here).
    Event<const SDL_Event&>& OnRawEvent() { return rawEvent_; }

    void CollectFrameEvents(std::vector<InputEvent>& out) override;

    /// The engine key of an SDL scancode (None for keys the engine does not name).
    static KeyCode KeyFromScancode(SDL_Scancode code);

private:
    Vec2 MousePoint(int x, int y) const;
    std::vector<InputEvent> pending_;
    SDL_Window* window_ = nullptr;
    Event<const SDL_Event&> rawEvent_;
};

}  // namespace engine
