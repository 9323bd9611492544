#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Display.h"

namespace engine {

class Input;
class Renderer2D;
class Clock;

struct ApplicationDef {
  bool headless = false;
  DisplayDef display;
  // Headless frames all last this long on the virtual clock.
  double headlessFrameLength = 1.0 / 60.0;
  // Headless, only frames that are captured are drawn unless this is set: nothing in the game reads
  // the picture, and drawing in software costs far more than the game's own work.
  bool headlessDrawEveryFrame = false;
};

// The platform loop around FrameLoop: a window driven by the steady clock, or headless on a virtual
// clock with the software renderer. One exists at a time.
class Application {
 public:
  using DrawFn = std::function<void(Renderer2D&)>;

  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Current();

  // False with a message when the display cannot be made.
  bool Init(const ApplicationDef& def, std::string* error);
  // Draws the frame in the render phase, before the display presents it.
  void SetDraw(DrawFn draw);
  // Runs frames until the user quits, RequestQuit is called, a stop signal arrives (StopSignal),
  // `maxFrames` frames have run (negative: no limit) or `until` returns true after a frame. Returns
  // the number of frames run.
  int64_t Run(int64_t maxFrames = -1, const std::function<bool()>& until = {});
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // The next frame's picture goes to this PNG file as well as to the display.
  void RequestScreenshot(std::string path);
  const std::string& LastScreenshotError() const { return screenshotError_; }

  // Tells every component the application quits and destroys every scene.
  void Shutdown();

  bool IsHeadless() const;
  Display& GetDisplay() const { return *display_; }
  Input& GetInput() const { return *input_; }
  Renderer2D& GetRenderer() const { return *renderer_; }

 private:
  void Render();

  std::unique_ptr<Display> display_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Renderer2D> renderer_;
  std::unique_ptr<Clock> clock_;
  DrawFn draw_;
  double headlessFrameLength_ = 1.0 / 60.0;
  bool headlessDrawEveryFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  std::string screenshotPath_;
  std::string screenshotError_;
};

}  // namespace engine
