#include "engine/platform/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct PointerState {
  bool down, held, up;
};

PointerState Pointer(const Input& input) {
  return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
}

void ExpectPointer(const Input& input, PointerState expected) {
  const PointerState actual = Pointer(input);
  EXPECT_EQ(actual.down, expected.down);
  EXPECT_EQ(actual.held, expected.held);
  EXPECT_EQ(actual.up, expected.up);
}

TEST(Input, InjectedDragGoesThroughTouchAndPointer) {
  Input input;
  input.InjectPointerDown({100, 200});
  ExpectPointer(input, {false, false, false});  // nothing happens before the frame starts

  input.BeginFrame();
  ExpectPointer(input, {true, true, false});
  EXPECT_EQ(input.MousePosition(), Vec2(100, 200));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).id, Input::InjectedTouchId);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  input.BeginFrame();
  ExpectPointer(input, {false, true, false});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.InjectPointerMove({130, 260});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(130, 260));
  EXPECT_EQ(input.MousePosition(), Vec2(130, 260));

  input.InjectPointerUp({140, 270});
  input.BeginFrame();
  ExpectPointer(input, {false, false, true});
  EXPECT_EQ(input.MousePosition(), Vec2(140, 270));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

  input.BeginFrame();
  ExpectPointer(input, {false, false, false});
  EXPECT_EQ(input.TouchCount(), 0);
}

// A tap shorter than a frame must still show a press and then a release, for the pointer and the touch.
TEST(Input, PressAndReleaseInOneFrameAreSplitAcrossFrames) {
  Input input;
  input.InjectPointerDown({10, 10});
  input.InjectPointerMove({12, 10});
  input.InjectPointerUp({12, 10});
  input.InjectPointerDown({50, 50});

  input.BeginFrame();
  ExpectPointer(input, {true, true, false});
  EXPECT_EQ(input.MousePosition(), Vec2(12, 10));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  input.BeginFrame();
  ExpectPointer(input, {false, false, true});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

  // The same finger id touching again gets a fresh touch in its own frame.
  input.BeginFrame();
  ExpectPointer(input, {true, true, false});
  EXPECT_EQ(input.MousePosition(), Vec2(50, 50));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  input.QueueMouseButton(1, true, {0, 0});
  input.QueueMouseButton(1, false, {0, 0});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(1));
}

TEST(Input, OnlyTheFirstFingerDrivesThePointer) {
  Input input;
  input.QueueTouchDown(7, {100, 100});
  input.QueueTouchDown(8, {500, 500});
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.MousePosition(), Vec2(100, 100));

  input.QueueTouchMove(8, {600, 600});
  input.QueueMouseMove({900, 900});
  input.QueueMouseButton(0, true, {900, 900});
  input.BeginFrame();
  ExpectPointer(input, {false, true, false});
  EXPECT_EQ(input.MousePosition(), Vec2(100, 100));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  // The mouse never got the button, so its release must not end the finger's press.
  input.QueueMouseButton(0, false, {900, 900});
  input.QueueTouchUp(7, {110, 100});
  input.BeginFrame();
  ExpectPointer(input, {false, false, true});
  EXPECT_EQ(input.MousePosition(), Vec2(110, 100));

  // With the first finger gone the remaining one does not take over mid-gesture.
  input.QueueTouchMove(8, {650, 650});
  input.BeginFrame();
  ExpectPointer(input, {false, false, false});
  EXPECT_EQ(input.MousePosition(), Vec2(110, 100));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).id, 8);
}

TEST(Input, MouseDrivesThePointerWithoutMakingTouches) {
  Input input;
  input.QueueMouseMove({30, 40});
  input.QueueMouseButton(0, true, {30, 40});
  input.BeginFrame();
  ExpectPointer(input, {true, true, false});
  EXPECT_EQ(input.MousePosition(), Vec2(30, 40));
  EXPECT_EQ(input.TouchCount(), 0);

  // A finger arriving while the mouse holds the button is tracked but leaves the pointer alone.
  input.QueueTouchDown(3, {300, 300});
  input.QueueMouseMove({35, 45});
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 1);
  ExpectPointer(input, {false, true, false});
  EXPECT_EQ(input.MousePosition(), Vec2(35, 45));

  input.QueueMouseButton(0, false, {35, 45});
  input.BeginFrame();
  ExpectPointer(input, {false, false, true});
}

TEST(Input, CancelLiftsEveryFingerWithoutAPointerRelease) {
  Input input;
  input.QueueTouchDown(1, {10, 10});
  input.QueueTouchDown(2, {20, 20});
  input.QueueCancelTouches();
  input.BeginFrame();
  ExpectPointer(input, {true, true, false});

  input.BeginFrame();
  ExpectPointer(input, {false, false, false});
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);

  input.QueueTouchUp(1, {10, 10});
  input.BeginFrame();
  ExpectPointer(input, {false, false, false});
  EXPECT_EQ(input.TouchCount(), 0);
}

// Each back press is its own step: two in one frame take two frames, and the pointer is left alone.
TEST(Input, BackKeyPressesShowOneFrameEach) {
  Input input;
  input.QueueBackKey();
  EXPECT_FALSE(input.GetBackKeyDown()) << "nothing happens before the frame starts";
  input.InjectPointerDown({10, 10});
  input.QueueBackKey();
  input.BeginFrame();
  EXPECT_TRUE(input.GetBackKeyDown());
  ExpectPointer(input, {true, true, false});

  input.BeginFrame();
  EXPECT_TRUE(input.GetBackKeyDown()) << "the second press";
  ExpectPointer(input, {false, true, false});

  input.BeginFrame();
  EXPECT_FALSE(input.GetBackKeyDown());
}

}  // namespace
}  // namespace engine
