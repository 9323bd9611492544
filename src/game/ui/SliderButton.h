#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

enum class SLIDER_STATE { ON = 0, OFF = 1 };

// A two-state switch: a track with a knob that slides to the right and shows "ON" when on. A tap
// flips it and calls onValueChanged; SetIsOn places it without calling anyone, for initial states.
// A locked switch is not turned on by a tap: onClickWhenLock is told instead (it may offer the unlock).
class SliderButton : public engine::Component {
 public:
  static constexpr float SlideSeconds = 0.15f;

  // Shown in their state, hidden in the other; each optional.
  engine::Handle<engine::GameObject> onState, offState, onState2, offState2;
  bool isLock = false;
  std::function<void()> onClickWhenLock;

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> track;
  engine::Handle<engine::RectTransform> knob;
  engine::Handle<engine::Text> stateText;
  // Deep enough that the white ON / OFF caption reads at better than 4.5 : 1 on either.
  engine::Color onColor{0.18f, 0.52f, 0.22f, 1};
  engine::Color offColor{0.42f, 0.42f, 0.44f, 1};
  // Knob x in the track's units for each state.
  float knobOffX = -60;
  float knobOnX = 60;
  std::function<void(bool)> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void Toggle();

  SLIDER_STATE State() const { return isOn_ ? SLIDER_STATE::ON : SLIDER_STATE::OFF; }
  // Places the switch and calls onValueChanged.
  void SetState(SLIDER_STATE state);
  // The tap: on turns off; off turns on unless locked.
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowState(bool animate);
  bool isOn_ = false;
  engine::Tween slide_;
};

}  // namespace game
