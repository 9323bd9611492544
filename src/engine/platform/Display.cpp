/*
 * Opens either a window or an off-screen surface, puts an SDL renderer on it and feeds SDL's
 * events to the engine's input. Both factories fill the same Native step by step, so when a step
 * fails, returning null destroys the half-built Display and its destructor releases what exists.
 * Each frame PollEvents drains SDL's queue through Translate, which converts positions to drawable
 * pixels and queues them on Input, and then starts the input frame. Size asks the renderer, so it
 * gives pixels in both modes.
 */
#include "engine/platform/Display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/platform/DisplayNative.h"
#include "engine/platform/Input.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

constexpr PixelSize DefaultWindowSize{540, 960};
constexpr PixelSize DefaultHeadlessSize{1080, 1920};
constexpr int MaxSide = 16384;

// Returns false so that callers can report and fail in one expression; a null `error` drops the
// message.
bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
  return false;
}

// Each side falls back by itself: a window asked for as 720x0 becomes 720x960. Negative sides and
// sides above MaxSide fail and leave `out` untouched.
bool ResolveSize(const DisplayDef& def, PixelSize fallback, PixelSize& out, std::string* error) {
  if (def.width < 0 || def.height < 0 || def.width > MaxSide || def.height > MaxSide) {
    return Fail(error, "display size " + std::to_string(def.width) + "x" + std::to_string(def.height) +
                           " is out of range");
  }
  out = {def.width > 0 ? def.width : fallback.width, def.height > 0 ? def.height : fallback.height};
  return true;
}

// The usual reason a desktop run cannot open a window; worth saying so instead of a bare SDL error.
std::string NoDisplayServerHint() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    return " (neither DISPLAY nor WAYLAND_DISPLAY is set: run headless, or set SDL_VIDEODRIVER=dummy)";
  }
#endif
  return {};
}

// SDL quietly falls back to drivers that draw nowhere when no display server answers. A window nobody
// can see is only wanted when asked for by name, as the tests do with SDL_VIDEODRIVER=dummy.
bool ShowsOnScreen(const char* driver) {
  if (driver == nullptr) return false;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  // The hint also reflects the SDL_VIDEODRIVER environment variable, and it may hold a
  // comma-separated list.
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (requested == nullptr) return false;
  std::string_view list = requested;
  while (!list.empty()) {
    const size_t comma = std::min(list.find(','), list.size());
    // The length test keeps a mere prefix such as "dum" from matching. With "x11,dummy" and the
    // dummy driver, the first entry has length 3 and fails; after 4 characters are dropped,
    // "dummy" matches with length 5.
    if (SDL_strncasecmp(list.data(), driver, comma) == 0 && comma == name.size()) return true;
    // The last entry has no comma after it, so the count is capped at what is left and the loop
    // ends on an empty list.
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return false;
}

// SDL numbers the middle button before the right one; the engine has left 0, right 1, middle 2.
// Other buttons become -1, which Input::QueueMouseButton drops.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Mouse events arrive in window units and touch in 0..1 of the window; the game works in drawable
// pixels, which differ from window units on a high-DPI screen.
struct EventScale {
  Vec2 windowToPixels{1, 1};
  Vec2 drawable;
};

// False means quit; ignored event types return true like handled ones.
bool Translate(const SDL_Event& e, const EventScale& scale, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      // The finger-up events may never arrive once the focus is gone, so active touches are
      // cancelled instead of staying down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.QueueCancelTouches();
      // On a desktop, minimising is what going to the background is on a phone.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) input.QueueApplicationPause(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) input.QueueApplicationPause(false);
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      input.QueueCancelTouches();
      input.QueueApplicationPause(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      input.QueueApplicationPause(false);
      return true;
    case SDL_KEYDOWN:
      // A held key repeats; one press is one step back, however long it is held.
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0) {
        input.QueueBackKey();
      }
      return true;
    case SDL_MOUSEMOTION:
      // SDL mirrors every touch as a mouse event; the finger already drives the pointer.
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        input.QueueMouseMove(Vec2::Scale({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                                         scale.windowToPixels));
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) {
        input.QueueMouseButton(
            MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
            Vec2::Scale({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, scale.windowToPixels));
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL made up from the mouse would count the mouse twice.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      // A finger at (0.5, 0.25) on a 1080x1920 drawable lands at (540, 480).
      const Vec2 position = Vec2::Scale({e.tfinger.x, e.tfinger.y}, scale.drawable);
      if (e.type == SDL_FINGERDOWN) input.QueueTouchDown(e.tfinger.fingerId, position);
      if (e.type == SDL_FINGERMOTION) input.QueueTouchMove(e.tfinger.fingerId, position);
      if (e.type == SDL_FINGERUP) input.QueueTouchUp(e.tfinger.fingerId, position);
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

Display::Display() : native(std::make_unique<Native>()) {}

// The renderer goes first because it draws into the window or surface. Null checks let this run on
// a display whose creation stopped halfway. SDL is shut down last, and only as far as this display
// started it: a headless display sets neither flag and leaves SDL running.
Display::~Display() {
  if (native->renderer != nullptr) SDL_DestroyRenderer(native->renderer);
  if (native->window != nullptr) SDL_DestroyWindow(native->window);
  if (native->surface != nullptr) SDL_FreeSurface(native->surface);
  if (native->ownsSdl) {
    SDL_Quit();
  } else if (native->initedSubsystems != 0) {
    SDL_QuitSubSystem(native->initedSubsystems);
  }
}

std::unique_ptr<Display> Display::CreateWindowed(const DisplayDef& def, std::string* error) {
  PixelSize size;
  if (!ResolveSize(def, DefaultWindowSize, size, error)) return nullptr;

  std::unique_ptr<Display> display(new Display());
  Native& n = *display->native;
  // The phone's back key must reach the game instead of closing the activity behind its back.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");

  // Has to be read before SDL_InitSubSystem, after which SDL no longer counts as idle.
  n.ownsSdl = SDL_WasInit(0) == 0;
  const Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_InitSubSystem(subsystems) != 0) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError() + NoDisplayServerHint());
    return nullptr;
  }
  // Recorded only once the start has succeeded, so the destructor does not stop subsystems that
  // never ran.
  n.initedSubsystems = subsystems;
  if (!ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
    Fail(error, std::string("cannot open a window: no display found, SDL fell back to its ") +
                    SDL_GetCurrentVideoDriver() + " driver" + NoDisplayServerHint());
    return nullptr;
  }

  // High-DPI mode lets the drawable have more pixels than the size asked for here, which is why
  // PollEvents has to scale mouse positions.
  n.window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (n.window == nullptr) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError() + NoDisplayServerHint());
    return nullptr;
  }

  // SDL reads this hint while creating a renderer, so it must be set before that call.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const Uint32 vsync = def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  n.renderer = SDL_CreateRenderer(n.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (n.renderer == nullptr) {
    Log::Warning(std::string("[Display] no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    // The software renderer is requested without the vsync flag, so `def.vsync` has no say here.
    n.renderer = SDL_CreateRenderer(n.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (n.renderer == nullptr) {
    Fail(error, std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(n.renderer, &info);
  const PixelSize drawable = display->Size();
  Log::Info(std::string("[Display] window ") + std::to_string(drawable.width) + "x" +
            std::to_string(drawable.height) + " pixels, renderer " + (info.name != nullptr ? info.name : "?"));
  return display;
}

// The window stays null, which is what IsHeadless and PollEvents test for.
std::unique_ptr<Display> Display::CreateHeadless(const DisplayDef& def, std::string* error) {
  PixelSize size;
  if (!ResolveSize(def, DefaultHeadlessSize, size, error)) return nullptr;

  std::unique_ptr<Display> display(new Display());
  Native& n = *display->native;
  // The renderer draws straight into this surface without owning it, so Native keeps it until the
  // renderer is gone.
  n.surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (n.surface == nullptr) {
    Fail(error, std::string("cannot create the off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  n.renderer = SDL_CreateSoftwareRenderer(n.surface);
  if (n.renderer == nullptr) {
    Fail(error, std::string("cannot create the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  return display;
}

bool Display::PollEvents(Input& input) {
  bool keepRunning = true;
  if (native->window != nullptr) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(native->window, &windowW, &windowH);
    EventScale scale;
    scale.drawable = Size().AsVec2();
    // Without a usable window size the factor stays 1, which avoids dividing by zero. A 540x960
    // window with a 1080x1920 drawable gives a factor of 2, so the mouse at (100, 50) becomes
    // (200, 100).
    if (windowW > 0 && windowH > 0) {
      scale.windowToPixels = {scale.drawable.x / static_cast<float>(windowW),
                              scale.drawable.y / static_cast<float>(windowH)};
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      // A quit request does not stop the loop; the events behind it are still taken off the queue
      // and translated.
      if (!Translate(event, scale, input)) keepRunning = false;
    }
  }
  // Runs after the translation, so events queued just now can take effect in this very frame.
  input.BeginFrame();
  return keepRunning;
}

void Display::Present() { SDL_RenderPresent(native->renderer); }

PixelSize Display::Size() const {
  PixelSize size;
  SDL_GetRendererOutputSize(native->renderer, &size.width, &size.height);
  return size;
}

bool Display::IsHeadless() const { return native->window == nullptr; }

bool Display::SaveScreenshot(const std::string& path, std::string* error) const {
  const PixelSize size = Size();
  // The surface has the same pixel format as the read below, so the rows can be copied in directly
  // and saved as they are.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 24, SDL_PIXELFORMAT_RGB24);
  if (shot == nullptr) return Fail(error, std::string("cannot allocate the screenshot: ") + SDL_GetError());
  bool ok = SDL_RenderReadPixels(native->renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  if (!ok) {
    Fail(error, std::string("cannot read the screen back: ") + SDL_GetError());
  } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
    // SDL_image reports its errors through SDL_GetError. Fail also turns `ok` false, and the
    // surface is freed on either path.
    ok = Fail(error, "cannot write screenshot " + path + ": " + SDL_GetError());
  }
  SDL_FreeSurface(shot);
  return ok;
}

Display::Native& Display::GetNative() const { return *native; }

}  // namespace engine
