// SPDX-License-Identifier: MIT
// A message sent to a window that has just been destroyed must not turn the
// game's clean exit into exit code 1; a window destroyed by another client
// ends the game in one line; a real fault still ends it as before.
#include "platform/sdl/window/x11_errors.h"
#include "support/private_display.h"

// GoogleTest comes before Xlib, whose macros (None, Bool...) would clash
// with its names.
// clang-format off
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include "platform/sdl/window/x11_window.h"
// clang-format on

namespace {

// Sends a client message to the window on a connection of its own and waits
// for the server's answer, so that any error is handled before it returns.
void send_to(Window window) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XClientMessageEvent message{};
  message.type = ClientMessage;
  message.window = window;
  message.format = 8;
  XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
  XSync(display, False);
  XCloseDisplay(display);
}

Window destroyed_sdl_window() {
  SDL_Window* window = SDL_CreateWindow("pyonk", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  EXPECT_NE(window, nullptr) << SDL_GetError();
  if (!window) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  EXPECT_TRUE(SDL_GetWindowWMInfo(window, &info));
  const Window id = info.info.x11.window;
  SDL_DestroyWindow(window);
  return id;
}

TEST(DisplayErrors, AMessageToADestroyedWindowIsIgnoredEvenAfterSdlHasClosedTheDisplay) {
  test::PrivateDisplay display;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  platform::sdl::handle_display_errors();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const Window gone = destroyed_sdl_window();
  ASSERT_NE(gone, 0u);
  send_to(gone); // while SDL's handler stands in front
  SDL_Quit();    // SDL puts back the handler it found
  send_to(gone);
  SUCCEED() << "the process lived through both BadWindow answers";
}

// Destroys the window on a connection of its own, as another client would.
void destroy_from_outside(Window window) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XDestroyWindow(display, window);
  XSync(display, False);
  XCloseDisplay(display);
}

// Requests on a window that the server answers with BadWindow and with
// BadDrawable once the window is gone.
void set_title(SDL_Window* window) {
  SDL_SetWindowTitle(window, "gone");
}

void draw(SDL_Window* window) {
  SDL_UpdateWindowSurface(window);
}

TEST(DisplayErrorsDeathTest, AWindowDestroyedByAnotherClientEndsTheGameInOneLine) {
  const struct {
    const char* what;
    bool watched;
    void (*request)(SDL_Window*);
    const char* stderr_pattern;
  } cases[] = {
      {"a property of the watched window", true, set_title, "^pyonk: the window was closed from outside\n$"},
      {"a drawing into the watched window", true, draw, "^pyonk: the window was closed from outside\n$"},
      {"a window no longer watched", false, set_title, "X Error of failed request: +BadWindow"},
  };
  for (const auto& c : cases) {
    test::PrivateDisplay display;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); // the game's own way of drawing, as X images
    platform::sdl::handle_display_errors();
    EXPECT_EXIT(
        {
          SDL_Init(SDL_INIT_VIDEO);
          SDL_Window* window = SDL_CreateWindow("pyonk", 0, 0, 64, 64, 0);
          SDL_GetWindowSurface(window); // what the game draws into, made while the window lives
          platform::sdl::watch_for_outside_close(window);
          if (!c.watched) platform::sdl::watch_for_outside_close(nullptr);
          const platform::sdl::X11Window x11 = platform::sdl::x11_of(window);
          destroy_from_outside(x11.window);
          c.request(window);
          XSync(x11.display, False);
          std::exit(0);
        },
        testing::ExitedWithCode(1), c.stderr_pattern)
        << c.what;
  }
}

TEST(DisplayErrorsDeathTest, AnyOtherFailedRequestStillEndsTheProgram) {
  test::PrivateDisplay display;
  platform::sdl::handle_display_errors();
  EXPECT_EXIT(
      {
        Display* x = XOpenDisplay(nullptr);
        XMapWindow(x, 0x1fffff); // no such window
        XSync(x, False);
        std::exit(0);
      },
      testing::ExitedWithCode(1), "BadWindow");
}

} // namespace
