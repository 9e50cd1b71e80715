// The window's event translation: SDL events to canvas-space input events and platform requests.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/scene/SceneTree.h"
#include "engine/platform/Window.h"

using namespace gf;

namespace {
SDL_Event wheel(int x, int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}
SDL_Event motion(int x, int y, uint32_t ms) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.timestamp = ms;
    return e;
}
SDL_Event key(SDL_Keycode sym, SDL_Scancode sc, bool down, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
}
}  // namespace

TEST(WindowEvents, WheelTurnsBecomeButtonPressAndRelease) {
    Window w;  // not opened: window points are canvas units
    struct Case { int x, y; bool flipped; MouseButton expect; };
    const Case cases[] = {
        {0, 1, false, MouseButton::WHEEL_UP},     {0, -2, false, MouseButton::WHEEL_DOWN},
        {1, 0, false, MouseButton::WHEEL_RIGHT},  {-1, 0, false, MouseButton::WHEEL_LEFT},
        {0, 1, true, MouseButton::WHEEL_DOWN},    {-1, 0, true, MouseButton::WHEEL_RIGHT},
    };
    w.translate(motion(300, 200, 5));
    for (const Case& c : cases) {
        auto evs = w.translate(wheel(c.x, c.y, c.flipped));
        ASSERT_EQ(evs.size(), 2u);
        EXPECT_EQ(evs[0].button, c.expect);
        EXPECT_TRUE(evs[0].pressed);
        EXPECT_FALSE(evs[1].pressed);
        EXPECT_EQ(evs[1].button, c.expect);
        EXPECT_EQ(evs[0].position, Vec2(300, 200));  // at the pointer
    }
}

TEST(WindowEvents, MotionCarriesTheRecentPointerSpeed) {
    Window w;
    auto first = w.translate(motion(100, 100, 1000));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].velocity, Vec2());
    w.translate(motion(110, 100, 1010));
    auto evs = w.translate(motion(130, 90, 1020));
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].relative, Vec2(20, -10));
    EXPECT_NEAR(evs[0].velocity.x, 1500, 1e-6);  // 30 px in 20 ms
    EXPECT_NEAR(evs[0].velocity.y, -500, 1e-6);
    // A pause forgets the old samples: the next move starts from rest.
    auto later = w.translate(motion(131, 90, 3000));
    EXPECT_EQ(later[0].velocity, Vec2());
}

TEST(WindowEvents, ButtonsKeysAndText) {
    Window w;
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 40;
    b.button.y = 50;
    auto evs = w.translate(b);
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].button, MouseButton::RIGHT);
    EXPECT_TRUE(evs[0].pressed);
    EXPECT_EQ(evs[0].position, Vec2(40, 50));
    b.button.button = SDL_BUTTON_X1;  // side buttons mean nothing to the game
    EXPECT_TRUE(w.translate(b).empty());

    SDL_Event k = key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, KMOD_LSHIFT);
    k.key.repeat = 1;
    evs = w.translate(k);
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_TRUE(evs[0].is_key());
    EXPECT_EQ(evs[0].key, SDLK_ESCAPE);
    EXPECT_TRUE(evs[0].echo);
    EXPECT_EQ(evs[0].mods & KMOD_LSHIFT, KMOD_LSHIFT);

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "é魚");
    evs = w.translate(t);
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].type, InputEvent::Type::TEXT);
    EXPECT_EQ(evs[0].text, "é魚");
}

TEST(WindowEvents, OpenWindowMapsThroughTheLetterboxAndRaisesRequests) {
    Window w;
    WindowOptions o;
    o.width = 960;
    o.height = 600;  // wider bars top and bottom: the canvas is 960 x 540 at y 30
    o.hidden = true;
    o.vsync = false;
    if (!w.open(o)) GTEST_SKIP() << "no video driver";
    EXPECT_DOUBLE_EQ(w.input_letterbox().scale, 0.5);
    int quits = 0, backs = 0;
    w.quit_requested.connect(nullptr, "t", [&] { ++quits; });
    w.back_requested.connect(nullptr, "t", [&] { ++backs; });
    w.poll_events();  // whatever the driver queued at start

    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.x = 480;
    b.button.y = 30;
    SDL_PushEvent(&b);
    SDL_Event back = key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, true);
    SDL_PushEvent(&back);
    SDL_Event f11 = key(SDLK_F11, SDL_SCANCODE_F11, false);
    SDL_PushEvent(&f11);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    auto evs = w.poll_events();
    ASSERT_EQ(evs.size(), 1u);  // the back key, F11 and the quit are not game input
    EXPECT_EQ(evs[0].position, Vec2(960, 0));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(backs, 1);

    // A frame renders and the on-window screenshot holds the canvas area.
    SceneTree tree;
    w.render(tree);
    w.close();
    EXPECT_FALSE(w.is_open());
}
