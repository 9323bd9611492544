#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/economy/ChestData.h"

namespace engine {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// One chest's progress bar on the win screen: it fills from the count before this win to the count
// after it, shakes its chest when that makes the chest full, and pulses the chest's icon.
class ChestSlider : public engine::Component {
 public:
  static constexpr float FillSeconds = 0.5f;
  static constexpr float PulseScale = 1.1f;
  static constexpr float PulseHalfSeconds = 0.25f;
  static constexpr float ShakeDistance = 14;
  static constexpr float ShakeStepSeconds = 0.06f;

  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Image> chestIcon;
  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  engine::Sequence scaleSequence;

  // `from` is the counter before this win and `total` the count that fills the tier; the bar moves on
  // to the chest's counter after `delay` real seconds.
  void Load(const ChestData& chest, int from, int total, bool isFull, float delay);
  // The chest jiggles on its place: the sign that it is full.
  void Shake();
  // Ends the fill, the pulse and the shake where they are: the chest is about to be opened.
  void StopMotion();

 protected:
  void OnDestroy() override;

 private:
  void ShowProgress(int value, int total);

  engine::Tween fill_;
  engine::Sequence shake_;
};

}  // namespace game
