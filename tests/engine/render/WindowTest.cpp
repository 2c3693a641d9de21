// The SDL window: context, screen information and the event pump.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Opens real hidden SDL windows and checks what the rest of the engine relies on: a GL context,
// screen figures that match the drawable, and a pump that hands events back while noting requests
// to close. Events are pushed into SDL's own queue and read back through PumpEvents, so both tests
// need a video driver that can create a GL window.
TEST(Window, OpensAGlContextAndReportsTheScreen) {
    // A 1x1 screen is a size the window cannot have, so the checks after Open pass only if opening
    // wrote the real size.
    Screen::SetSize(1, 1);
    Window window;
    WindowSettings settings;
    settings.width = 360;
    settings.height = 640;
    settings.hidden = true;
    settings.vsync = false;
    ASSERT_TRUE(window.Open(settings)) << "run with SDL_VIDEODRIVER=offscreen or under xvfb-run";
    EXPECT_TRUE(window.isOpen());
    EXPECT_FALSE(window.glVersion().empty());
    EXPECT_FALSE(window.glRenderer().empty());
    // Holds in both directions: the flag must be set for an ES version string and clear for a
    // desktop one.
    EXPECT_EQ(window.glVersion().find("OpenGL ES") != std::string::npos, window.isGles());
    EXPECT_EQ(Screen::width(), window.drawableWidth());
    EXPECT_EQ(Screen::height(), window.drawableHeight());
    EXPECT_GT(Screen::width(), 1);
    EXPECT_GT(Screen::refreshRate(), 0);
    EXPECT_TRUE(window.Open(settings)) << "opening an open window changes nothing";

    // Events come back to the caller in order; a quit request is remembered.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    user.user.code = 7;
    SDL_PushEvent(&user);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The platform may queue events of its own, so the two pushed ones are found by content, not
    // by fixed position.
    const std::vector<SDL_Event> events = window.PumpEvents();
    int userIndex = -1, quitIndex = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].type == SDL_USEREVENT && events[i].user.code == 7) userIndex = static_cast<int>(i);
        if (events[i].type == SDL_QUIT) quitIndex = static_cast<int>(i);
    }
    ASSERT_GE(userIndex, 0);
    // Since userIndex is at least 0 here, this also fails when the quit event was not returned and
    // quitIndex is still -1.
    EXPECT_GT(quitIndex, userIndex);
    EXPECT_TRUE(window.shouldClose());

    window.Close();
    EXPECT_FALSE(window.isOpen());
}

TEST(Window, ACloseFromOutsideEndsTheRunButAnotherWindowsDoesNot) {
    WindowSettings settings;
    settings.width = 200;
    settings.height = 200;
    settings.hidden = true;
    settings.vsync = false;
    struct Case {
        const char* name;
        Uint8 event;
        bool ours;
        bool closes;
    };
    const Case cases[] = {
        {"the window manager closes this window", SDL_WINDOWEVENT_CLOSE, true, true},
        {"another window is closed", SDL_WINDOWEVENT_CLOSE, false, false},
        {"this window is only hidden", SDL_WINDOWEVENT_HIDDEN, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        ASSERT_TRUE(window.Open(settings));
        (void)window.PumpEvents();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        // Adding 1000 gives an ID that is not this window's, so only the ID comparison can tell
        // the first two cases apart.
        e.window.windowID = SDL_GetWindowID(window.sdlWindow()) + (c.ours ? 0 : 1000);
        SDL_PushEvent(&e);
        (void)window.PumpEvents();
        EXPECT_EQ(window.shouldClose(), c.closes);
        window.Close();
    }
}

}  // namespace
}  // namespace engine
