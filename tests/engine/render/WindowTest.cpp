// The SDL window: context, screen information and the event pump.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

TEST(Window, OpensAGlContextAndReportsTheScreen) {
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
    const std::vector<SDL_Event> events = window.PumpEvents();
    int userIndex = -1, quitIndex = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].type == SDL_USEREVENT && events[i].user.code == 7) userIndex = static_cast<int>(i);
        if (events[i].type == SDL_QUIT) quitIndex = static_cast<int>(i);
    }
    ASSERT_GE(userIndex, 0);
    EXPECT_GT(quitIndex, userIndex);
    EXPECT_TRUE(window.shouldClose());

    window.Close();
    EXPECT_FALSE(window.isOpen());
}

}  // namespace
}  // namespace engine
