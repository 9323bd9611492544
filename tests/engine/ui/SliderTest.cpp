/*
 * Checks how a slider limits, rounds and reports its value, and how pointer input moves it. The
 * fixture records each onValueChanged call in changes, so the tests can tell a silent update from
 * a reported one.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

class SliderTest : public ui_test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    // Centred on x 540 and 800 wide, so the track runs from x 140 to 940.
    slider = Panel(canvasObject, "Slider", {540, 960}, {800, 80})->gameObject()->AddComponent<Slider>();
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
  slider->SetValue(0.4f);
  slider->SetValue(0.4f);
  slider->SetValue(7);
  slider->SetValueWithoutNotify(0.2f);
  // The repeated 0.4 and the silent 0.2 are absent, and 7 is reported as the clamped 1.0.
  EXPECT_EQ(changes, (std::vector<float>{0.4f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  // Rounds to 4, which is 0.4 of the range 0 to 10.
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

// Pressing puts the value under the pointer; dragging follows it; a slider that cannot be used stays.
TEST_F(SliderTest, PressAndDragMoveTheValueAlongTheWidth) {
  // 200 of the 800 units along the width gives 0.25.
  Tap({140 + 200, 960});
  EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
  Drag({140 + 200, 960}, {140 + 600, 960});
  EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
  slider->interactable = false;
  Tap({140 + 800, 960});
  EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
}

}  // namespace
}  // namespace engine
