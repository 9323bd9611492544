/*
 * Sends injected pointer presses through the event system and checks which button gets the click
 * and whether the pointer counts as being over the interface. The fixture builds two overlapping
 * buttons on one canvas, and positions in canvas units go through Screen before they are injected
 * or queried directly. Input takes effect only when a frame is stepped, so press and release are
 * stepped apart where the state between them matters.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Two buttons stacked at the same place: "under" first, "over" drawn after it, each counting clicks.
class EventSystemTest : public ui_test::UiTestScene {
 protected:
  void SetUp() override {
    // The base set-up must come first, since the buttons are placed under the canvas object used
    // here.
    UiTestScene::SetUp();
    under = MakeButton(canvasObject, "Under", {540, 960}, {400, 200}, underClicks);
    overObject = Box(canvasObject, "OverPanel", {540, 960}, {300, 150});
    // The position is relative to the panel: (150, 75) is the middle of its 300 by 150 box, so the
    // button fills it.
    over = MakeButton(overObject, "Over", {150, 75}, {300, 150}, overClicks);
  }

  static Button* MakeButton(GameObject* parent, const char* name, Vec2 centre, Vec2 size, int& clicks) {
    Image* image = Panel(parent, name, centre, size);
    auto* button = image->gameObject()->AddComponent<Button>();
    // The counter is captured by reference, so it has to outlive any click on the button.
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  Button* under = nullptr;
  Button* over = nullptr;
  GameObject* overObject = nullptr;
  int underClicks = 0;
  int overClicks = 0;
};

TEST_F(EventSystemTest, AClickReachesTheTopmostButtonOnly) {
  // "Over" spans x 390 to 690 and "Under" 340 to 740, so both lie here, while x = 700 below meets
  // only the lower one.
  Tap({540, 960});
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);
  // Where only the lower button lies it gets the click.
  Tap({700, 960});
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 1);
  // Off both.
  Tap({100, 100});
  EXPECT_EQ(overClicks + underClicks, 2);
}

TEST_F(EventSystemTest, WhatBlocksAndWhatLetsThePointerThrough) {
  struct Case {
    const char* what;
    bool groupBlocks;
    bool groupInteractable;
    bool overInteractable;
    int overClicks;
    int underClicks;
  };
  const Case cases[] = {
      {"a group that does not block raycasts lets the press through", false, true, true, 0, 1},
      {"a non-interactable group still catches the press", true, false, true, 0, 0},
      {"a non-interactable button still catches the press", true, true, false, 0, 0},
  };
  // The group sits on the panel, the button's parent, so these cases also show that its settings
  // reach down to children.
  auto* group = overObject->AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The buttons are shared by all cases, so the counts start again for each.
    overClicks = underClicks = 0;
    group->blocksRaycasts = c.groupBlocks;
    group->interactable = c.groupInteractable;
    over->interactable = c.overInteractable;
    Tap({540, 960});
    EXPECT_EQ(overClicks, c.overClicks);
    EXPECT_EQ(underClicks, c.underClicks);
  }
}

TEST_F(EventSystemTest, ReleasingOffTheButtonOrDraggingAwayDoesNotClick) {
  input.InjectPointerDown(Screen({540, 960}));
  Step();
  EXPECT_TRUE(over->IsPressed());
  // The release lands on neither button, so the press ends without a click and "Under" gets
  // nothing either.
  input.InjectPointerUp(Screen({100, 100}));
  Step();
  EXPECT_FALSE(over->IsPressed());
  EXPECT_EQ(overClicks, 0);
  EXPECT_EQ(underClicks, 0);
}

TEST_F(EventSystemTest, PointerOverTheInterfaceIsTrueOverAPanelOnly) {
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Screen({540, 960})));
  // This point lies outside "Over" but inside "Under", which reaches to x = 740 and y = 1060.
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Screen({720, 1040})));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({100, 100})));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({540, 1200})));

  auto* group = overObject->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  // With the lower button hidden, only the upper one could still catch the pointer, so the result
  // depends on its group alone.
  under->gameObject()->SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({540, 960})));
  group->blocksRaycasts = true;
  Image* image = over->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  // The group blocks again here, so the image's own flag is what lets the pointer through.
  image->raycastTarget = false;
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({540, 960})));
}

TEST_F(EventSystemTest, AGestureBegunOnTheInterfaceStaysOnItUntilAfterItsRelease) {
  // The click hides the panel, so at release nothing is under the pointer any more; the board,
  // asking after the event system in that frame, must still leave the tap alone.
  over->onClick.AddListener([this] { overObject->SetActive(false); });
  // The lower button would otherwise be hit once the panel is hidden, and the raycast below would
  // not come back empty.
  under->gameObject()->SetActive(false);
  const Vec2 at = Screen({540, 960});
  input.InjectPointerDown(at);
  Step();
  input.InjectPointerUp(at);
  Step();
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(EventSystem::Raycast(at), nullptr);
  // The raycast finds nothing, yet the answer stays true because the gesture began on the
  // interface. One more step ends that hold.
  EXPECT_TRUE(EventSystem::IsPointerOverUI(at));
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(at));

  // A gesture begun on the board does not become the interface's.
  overObject->SetActive(true);
  input.InjectPointerDown(Screen({100, 100}));
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({100, 100})));
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrder) {
  GameObject* popupCanvasObject = GameObject::Create("PopupCanvas");
  popupCanvasObject->AddComponent<RectTransform>();
  auto* popupCanvas = popupCanvasObject->AddComponent<Canvas>();
  int popupClicks = 0;
  MakeButton(popupCanvasObject, "PopupButton", {540, 960}, {200, 200}, popupClicks);
  Tap({540, 960});
  EXPECT_EQ(popupClicks, 1);

  // A negative order puts the popup beneath the main canvas, so the same tap now goes to "Over"
  // and the popup's count stays at 1.
  popupCanvas->sortingOrder = -1;
  Tap({540, 960});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(overClicks, 1);
}

}  // namespace
}  // namespace engine
