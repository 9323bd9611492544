#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace game {

// A number text that rolls to a new value with a short pop of its size, so a change is seen.
// Runs on real time: counters keep rolling under a paused game.
class AnimValueText : public engine::Component {
 public:
  static constexpr float PopScale = 1.25f;
  static constexpr float PopUpSeconds = 0.25f;
  static constexpr float PopDownSeconds = 0.15f;

  engine::Handle<engine::Text> targetText;

  void SetText(const std::string& s);
  // Up to `scaleTo` and back to the size it had, once.
  void RunScaleEffect(float scaleTo, float duration, std::function<void()> callback = {});
  // Rolls from `from` to `to` over `duration`, every step written with grouped thousands ("12,345");
  // a roll still running is dropped for the new one, which starts from `from`.
  void RunNumberEffect(int from, int to, float duration, std::function<void()> callback = {});

  // "12,345": whole number with grouped thousands.
  static std::string Grouped(int value);

 protected:
  void OnDestroy() override;

 private:
  void KillTextTweens();

  engine::Sequence textScaleTween;
  engine::Tween addTween;
  int shown_ = 0;
};

}  // namespace game
