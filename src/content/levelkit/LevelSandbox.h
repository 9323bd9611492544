#pragma once
#include <memory>
#include <string>

#include "content/LevelReplay.h"
#include "engine/math/Vector.h"
#include "engine/platform/Input.h"

namespace game {
class PlateGameController;
}

namespace content {

// The real game in-process on the virtual clock, without a display: one level description built in
// the description scene, taps through the real pointer input, frames run on demand. The level tools
// play and check levels here. One sandbox at a time: it owns the engine while it lives.
class LevelSandbox {
 public:
  static constexpr double FrameLength = 1.0 / 60.0;

  LevelSandbox();
  ~LevelSandbox();
  LevelSandbox(const LevelSandbox&) = delete;
  LevelSandbox& operator=(const LevelSandbox&) = delete;

  // A fresh engine, the level built and entered; false (with the reason) when the description does
  // not read or the board never starts.
  bool Load(const std::string& storedBytes, std::string* error);
  // A press and a release at a world point, one frame apart.
  void Tap(engine::Vec2 world);
  void Run(double seconds);
  // Frames until no plate in play moves any more, or `maxSeconds` pass; true when it came to rest.
  bool Settle(double maxSeconds);

  // Seconds since the level was entered.
  double SinceEntry() const;
  game::PlateGameController* Board() const;
  bool Won() const;
  LevelReport Report() const;

 private:
  void Frame();

  engine::Input input_;
  LevelReplay* replay_ = nullptr;
};

}  // namespace content
