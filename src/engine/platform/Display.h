#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Input;

struct DisplayDef {
  std::string title = "Plank Drop";
  // Zero picks the mode's default: a 540x960 window, or a 1080x1920 off-screen surface.
  int width = 0;
  int height = 0;
  bool vsync = true;
};

struct PixelSize {
  int width = 0;
  int height = 0;

  constexpr bool operator==(const PixelSize&) const = default;
  constexpr Vec2 AsVec2() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

// The screen the game draws to: a desktop or phone window, or an off-screen surface for tests and
// headless runs. Create it once; it owns SDL for its lifetime.
class Display {
 public:
  // The SDL objects behind the display; defined in engine/platform/DisplayNative.h so that only
  // platform and render code see SDL.
  struct Native;

  // Null with a message in *error when no window can be opened (no display server, say).
  static std::unique_ptr<Display> CreateWindowed(const DisplayDef& def, std::string* error);
  // Needs neither a display server nor the SDL video subsystem.
  static std::unique_ptr<Display> CreateHeadless(const DisplayDef& def, std::string* error);

  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Call once per frame, before drawing: translates the pending window events into `input` (headless:
  // only what was queued on `input`) and starts its frame. False when the user asked to quit by
  // closing the window; the back key is only reported, as the game decides what it means.
  bool PollEvents(Input& input);
  void Present();

  // Drawable size in pixels; on a high-DPI screen larger than the window size.
  PixelSize Size() const;
  bool IsHeadless() const;
  // Writes what has been drawn since the last Present as a PNG, so call it before Present.
  bool SaveScreenshot(const std::string& path, std::string* error) const;

  Native& GetNative() const;

 private:
  Display();

  std::unique_ptr<Native> native;
};

}  // namespace engine
