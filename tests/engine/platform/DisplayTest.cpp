/*
 * Checks the display in three settings: a headless surface, windows that must fail to open, and a
 * window on SDL's dummy driver. Input reaches the tests by one path: events are injected into
 * Input or pushed onto SDL's queue, and one PollEvents call turns them into one frame of input
 * state, returning false when the program should quit. Presses and releases show for a single
 * frame, so the number of PollEvents calls between expectations matters. The driver is chosen
 * through environment variables, which must be set before the window is created.
 */
#include "engine/platform/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Input.h"
#include "engine/render/Renderer2D.h"
#include "support/PngImage.h"

namespace engine {
namespace {

// Sets (or with nullptr, removes) an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name_, const char* value) : name(name_) {
    // Copied into a string before the change, because setenv or unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name_)) previous = old;
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  ~ScopedEnv() {
    if (previous) {
      setenv(name.c_str(), previous->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::string name;
  // Empty when the variable was not set at all, so the destructor removes it instead of leaving it
  // set to an empty value.
  std::optional<std::string> previous;
};

TEST(DisplayHeadless, DefaultsToPortraitReferenceSizeAndReplaysInjectedTaps) {
  std::string error;
  auto display = Display::CreateHeadless({}, &error);
  ASSERT_NE(display, nullptr) << error;
  EXPECT_TRUE(display->IsHeadless());
  EXPECT_EQ(display->Size(), (PixelSize{1080, 1920}));

  Input input;
  input.InjectPointerDown({540, 1500});
  ASSERT_TRUE(display->PollEvents(input));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.MousePosition(), Vec2(540, 1500));

  // A poll with no new event ends the press edge but keeps the button held.
  ASSERT_TRUE(display->PollEvents(input));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));

  // Released at a different point from the press, so the position has to come from the release
  // itself.
  input.InjectPointerUp({545, 1490});
  ASSERT_TRUE(display->PollEvents(input));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.MousePosition(), Vec2(545, 1490));
  display->Present();
}

TEST(DisplayHeadless, RejectsBadSizesAndUnwritableScreenshots) {
  std::string error;
  EXPECT_EQ(Display::CreateHeadless({.width = -5, .height = 100}, &error), nullptr);
  EXPECT_NE(error.find("-5x100"), std::string::npos) << error;

  auto display = Display::CreateHeadless({.width = 90, .height = 160}, &error);
  ASSERT_NE(display, nullptr) << error;
  EXPECT_EQ(display->Size(), (PixelSize{90, 160}));
  // Cleared so that the text checked below can only come from the failed screenshot.
  error.clear();
  EXPECT_FALSE(display->SaveScreenshot("/no-such-dir/shot.png", &error));
  EXPECT_NE(error.find("/no-such-dir/shot.png"), std::string::npos) << error;
}

TEST(DisplayNoVideo, UnknownDriverFailsCleanly) {
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  std::string error;
  EXPECT_EQ(Display::CreateWindowed({}, &error), nullptr);
  EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
  // SDL_WasInit(0) returns a mask of every initialised subsystem, so zero means that nothing was
  // left running.
  EXPECT_EQ(SDL_WasInit(0), 0u) << "a failed window must leave SDL shut down";
}

// With no display server SDL would hand out an invisible window; that must count as no window.
TEST(DisplayNoVideo, NoDisplayServerMeansNoWindow) {
  // A DRM device would let SDL take over the console instead, which is no test to run here.
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a DRM device is present";
  // All three are removed because any one of them could let SDL find a real screen on a
  // developer's desktop. The destructors put them back even if an expectation fails.
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  std::string error;
  EXPECT_EQ(Display::CreateWindowed({}, &error), nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

// SDL's dummy video driver gives a real window and event queue with no display server.
class DisplayWindowed : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    display = Display::CreateWindowed({.title = "test"}, &error);
    ASSERT_NE(display, nullptr) << error;
    // Opening a window can queue events of its own; a throwaway Input swallows them so that each
    // test starts with an empty queue.
    Input drain;
    display->PollEvents(drain);
  }

  // Finger positions are fractions of the window from 0 to 1, while the mouse helpers below take
  // window units. SDL_Event is a union whose members all begin with the type, so setting it
  // through tfinger sets it for the whole event. SDL_PushEvent copies the event, so a local is
  // enough.
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // The which argument tells a real mouse from the echo SDL makes of a finger, which carries
  // SDL_TOUCH_MOUSEID.
  static void PushMouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void PushMouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }

  // Declared before display on purpose: members are destroyed in reverse order, so the window
  // closes before the old driver setting returns.
  ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  std::unique_ptr<Display> display;
  Input input;
};

TEST_F(DisplayWindowed, OpensAtDefaultSizeAndReadsThePictureBack) {
  EXPECT_FALSE(display->IsHeadless());
  EXPECT_EQ(display->Size(), (PixelSize{540, 960}));

  Renderer2D renderer(*display);
  renderer.Clear({0.2f, 0.4f, 0.6f});
  // Fills the lower half, as y grows downwards. Row 10 must therefore show the clear colour and
  // row 900 red, which would also reveal an upside-down picture.
  renderer.FillRect({0, 480}, {540, 480}, {1, 0, 0});
  const std::string path = ::testing::TempDir() + "windowed_shot.png";
  std::string error;
  // Saved before Present, since a back buffer's content is not guaranteed once it has been shown.
  ASSERT_TRUE(display->SaveScreenshot(path, &error)) << error;
  display->Present();

  support::PngImage shot;
  ASSERT_TRUE(shot.Load(path));
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  // The clear colour times 255 is 51, 102 and 153; the tolerance of 1 allows for rounding.
  EXPECT_TRUE(support::Near(shot.At(10, 10), {51, 102, 153}, 1)) << shot.At(10, 10);
  EXPECT_TRUE(support::Near(shot.At(10, 900), {255, 0, 0}, 1)) << shot.At(10, 900);
  std::remove(path.c_str());
}

TEST_F(DisplayWindowed, TouchDrivesThePointerAndItsMouseEchoIsIgnored) {
  // SDL sends the mouse echo of a finger first, in window units; place it elsewhere so that taking
  // it for a real mouse shows.
  PushMouseMotion(SDL_TOUCH_MOUSEID, 10, 10);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10);
  PushFinger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
  ASSERT_TRUE(display->PollEvents(input));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).id, 42);
  // The fractions scale by the 540 x 960 window: 0.5 x 540 = 270 and 0.25 x 960 = 240. A position
  // of (10, 10) would mean the echo had won.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(270, 240));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), Vec2(270, 240));

  // Neither the finger's mouse echo nor a touch echo of the mouse may change anything.
  PushMouseMotion(SDL_TOUCH_MOUSEID, 10, 10);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 10, 10);
  // SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse; taken as real, it would raise
  // the touch count to 2.
  PushFinger(SDL_FINGERDOWN, 5, 0.9f, 0.9f, SDL_MOUSE_TOUCHID);
  ASSERT_TRUE(display->PollEvents(input));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.MousePosition(), Vec2(270, 240));
  EXPECT_EQ(input.TouchCount(), 1);

  PushFinger(SDL_FINGERUP, 42, 0.5f, 0.5f);
  ASSERT_TRUE(display->PollEvents(input));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.MousePosition(), Vec2(270, 480));

  // Device 0 stands for a real mouse here. The finger was lifted in the frame before, so the
  // pointer is free, and the click must move it without creating a touch.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 200);
  ASSERT_TRUE(display->PollEvents(input));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), Vec2(100, 200));
  EXPECT_EQ(input.TouchCount(), 0);
}

// Closing the window quits; the back key only reaches the game, once per press.
TEST_F(DisplayWindowed, QuitRequestsAndTheBackKey) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool keepsRunning;
    bool back;
  };
  // A nonzero repeat marks a key-down sent because the key is held, which must not count as
  // another back press.
  auto key = [](SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.window.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  const Case cases[] = {
      {"quit", quit, false, false},
      {"window close", close, false, false},
      {"escape", key(SDLK_ESCAPE), true, true},
      {"back", key(SDLK_AC_BACK), true, true},
      {"escape held down", key(SDLK_ESCAPE, 1), true, false},
      {"other key", key(SDLK_a), true, false},
  };
  for (const Case& c : cases) {
    // SDL_PushEvent takes a pointer to a non-const event, so the const case is copied first.
    SDL_Event event = c.event;
    SDL_PushEvent(&event);
    EXPECT_EQ(display->PollEvents(input), c.keepsRunning) << c.name;
    EXPECT_EQ(input.GetBackKeyDown(), c.back) << c.name;
    // The queue is empty now, so this second poll shows that neither the quit request nor the back
    // key outlasts its frame. All cases share one display and one input, so a lingering state
    // would also spoil the next case.
    EXPECT_TRUE(display->PollEvents(input)) << c.name << " must not stick";
    EXPECT_FALSE(input.GetBackKeyDown()) << c.name << " must not stick";
  }
}

}  // namespace
}  // namespace engine
