/*
 * Checks a two-state switch: what a tap does with and without the lock, and that its state, its
 * two marks and its callbacks agree afterwards.
 */
#include "game/ui/SliderButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using SliderButtonTest = testing_support::EngineTest;

TEST_F(SliderButtonTest, ATapFlipsTheSwitchUnlessALockedSwitchWouldTurnOn) {
  struct Case {
    bool on, locked;
    bool onAfter;
    int changes, lockedTaps;
  };
  // The lock matters only when a tap would turn the switch on. In the third row the switch stays
  // off, no change is reported and the locked-tap callback runs once.
  const Case cases[] = {
      {false, false, true, 1, 0},
      {true, false, false, 1, 0},
      {false, true, false, 0, 1},
      {true, true, false, 1, 0},  // a locked switch may still be turned off
  };
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Switch");
    go->AddComponent<engine::RectTransform>();
    engine::GameObject* onMark = engine::GameObject::Create("On", go);
    engine::GameObject* offMark = engine::GameObject::Create("Off", go);
    auto* slider = go->AddComponent<SliderButton>();
    slider->onState = onMark;
    slider->offState = offMark;
    int changes = 0, lockedTaps = 0;
    slider->SetIsOn(c.on);
    slider->isLock = c.locked;
    // The listeners are attached after the starting state is set, so the counters hold only what
    // the tap causes.
    slider->onValueChanged = [&changes](bool) { ++changes; };
    slider->onClickWhenLock = [&lockedTaps] { ++lockedTaps; };

    slider->OnClick();

    const char* label = c.on ? (c.locked ? "on, locked" : "on") : (c.locked ? "off, locked" : "off");
    EXPECT_EQ(slider->IsOn(), c.onAfter) << label;
    EXPECT_EQ(slider->State(), c.onAfter ? SLIDER_STATE::ON : SLIDER_STATE::OFF) << label;
    EXPECT_EQ(changes, c.changes) << label;
    EXPECT_EQ(lockedTaps, c.lockedTaps) << label;
    EXPECT_EQ(onMark->activeSelf(), c.onAfter) << label;
    EXPECT_EQ(offMark->activeSelf(), !c.onAfter) << label;
  }
}

TEST_F(SliderButtonTest, SettingTheStateTellsTheListenerAndAMissingSecondPairIsSkipped) {
  engine::GameObject* go = engine::GameObject::Create("Switch");
  go->AddComponent<engine::RectTransform>();
  auto* slider = go->AddComponent<SliderButton>();
  bool told = false;
  slider->onValueChanged = [&told](bool on) { told = on; };
  // No mark objects are assigned in this test, so the state change has to work without them.
  // `told` starts false, so it turns true only if the listener received the new value.
  slider->SetState(SLIDER_STATE::ON);
  EXPECT_TRUE(told);
  EXPECT_EQ(slider->State(), SLIDER_STATE::ON);
}

}  // namespace
}  // namespace game
