#pragma once
#include <climits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The level timer's bar on the level screen: the time left as minutes and seconds, a bar that empties
// towards 0, and a blink while the last seconds run out.
class TimerProgress : public engine::Component {
 public:
  static constexpr float BlinkAlpha = 0.5f;
  static constexpr float BlinkSeconds = 0.5f;

  engine::Handle<engine::Text> timeText;
  engine::Handle<engine::Slider> progressSlider;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  int lastTime = INT_MIN;  // the whole second the text shows
  bool isBlinking = false;

  // "{minutes}:{seconds}s" of `current` cut to whole seconds, with no leading zero: 65 s reads 1:5s.
  void UpdateText(float current, float total);
  // Fades to half and back for as long as it runs; a second call changes nothing.
  void DoBlink();
  void StopBlink();

  // The text for a number of whole seconds.
  static std::string Caption(int seconds);

 protected:
  void OnDestroy() override;

 private:
  engine::Tween blink_;
};

}  // namespace game
