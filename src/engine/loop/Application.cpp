/*
 * Ties the display, input, renderer and clock to the frame loop. Init creates them and registers
 * input and render steps that FrameLoop calls back during a frame; Run supplies the frame lengths
 * until something asks it to stop. Both steps capture this object, so the destructor removes them
 * before the members go. Init must succeed before Run.
 */
#include "engine/loop/Application.h"

#include <SDL.h>

#include "engine/core/Lifecycle.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StopSignal.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/time/Clock.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {
namespace {
Application* g_current = nullptr;
}

Application::Application() {
  PD_ASSERT(g_current == nullptr);
  g_current = this;
}

Application::~Application() {
  // Quit handlers run while the renderer and display still exist. The steps are cleared separately
  // below because Shutdown does nothing when it has already run.
  Shutdown();
  FrameLoop::SetInputStep({});
  FrameLoop::SetRenderStep({});
  // The renderer was built on a reference to the display, so it goes first.
  renderer_.reset();
  display_.reset();
  g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::Init(const ApplicationDef& def, std::string* error) {
  display_ = def.headless ? Display::CreateHeadless(def.display, error) : Display::CreateWindowed(def.display, error);
  if (!display_) return false;
  input_ = std::make_unique<Input>();
  renderer_ = std::make_unique<Renderer2D>(*display_);
  headlessFrameLength_ = def.headlessFrameLength;
  headlessDrawEveryFrame_ = def.headlessDrawEveryFrame;
  if (def.headless) {
    clock_ = std::make_unique<VirtualClock>();
  } else {
    clock_ = std::make_unique<SteadyClock>();
  }
  FrameLoop::SetInputStep([this] {
    if (!display_->PollEvents(*input_)) quitRequested_ = true;
    Camera::SetScreenSize(display_->Size().AsVec2());
    for (bool paused : input_->TakeApplicationPauseChanges()) {
      Lifecycle::SendApplicationPause(paused);
      // A phone may end a game in the background without a word: what was stored reaches the disk now.
      if (paused && KeyValueStore::IsOpen()) KeyValueStore::Save();
    }
  });
  FrameLoop::SetRenderStep([this] { Render(); });
  return true;
}

bool Application::IsHeadless() const { return display_ && display_->IsHeadless(); }

void Application::SetDraw(DrawFn draw) { draw_ = std::move(draw); }

void Application::RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

void Application::Render() {
  if (IsHeadless() && !headlessDrawEveryFrame_ && screenshotPath_.empty()) return;
  if (draw_) draw_(*renderer_);
  if (!screenshotPath_.empty()) {
    std::string error;
    if (!display_->SaveScreenshot(screenshotPath_, &error)) {
      screenshotError_ = error;
      Log::Error("[Application] screenshot failed: " + error);
    }
    // Cleared on failure too, so a request is tried once and not repeated each frame.
    screenshotPath_.clear();
  }
  display_->Present();
}

// A maxFrames of 0 runs nothing. A quit requested earlier also gives 0 frames, since the flag is
// never reset.
int64_t Application::Run(int64_t maxFrames, const std::function<bool()>& until) {
  PD_ASSERT(display_);
  int64_t frames = 0;
  double last = clock_->Now();
  while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
    if (const int signal = StopSignal::Received(); signal != 0) {
      Log::Info(std::string("[Application] ") + StopSignal::Name(signal) + " received: quitting");
      quitRequested_ = true;
      break;
    }
    double delta;
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(clock_.get())) {
      virtualClock->Advance(headlessFrameLength_);
      // Game time ignores real speed here: 60 frames at the default 1/60 s advance it by one
      // second, however long they take to compute.
      delta = headlessFrameLength_;
    } else {
      const double now = clock_->Now();
      delta = now - last;
      last = now;
    }
    FrameLoop::RunFrame(delta);
    ++frames;
    if (until && until()) break;
    // On the steady clock delta is the time since the previous reading, so a value below about
    // 4.17 ms means the loop is running faster than 240 frames per second.
    if (!IsHeadless() && delta < 1.0 / 240.0) SDL_Delay(1);  // without vsync, do not spin a core
  }
  return frames;
}

void Application::Shutdown() {
  if (shutDown_) return;
  // Set before the quit message goes out, so a handler that calls Shutdown again returns at once.
  shutDown_ = true;
  Lifecycle::SendApplicationQuit();
  FrameLoop::ResetAll();
}

}  // namespace engine
