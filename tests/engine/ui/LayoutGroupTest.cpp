/*
 * Checks where vertical and horizontal layout groups put their children, by comparing world
 * rectangles in canvas units. Each test builds a list, adds a group and its children, and runs
 * canvas->UpdateLayout() before it reads a rectangle. The row test then changes the group's fields
 * and lays out again.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

class LayoutGroupTest : public ui_test::UiTestScene {
 protected:
  // A 600 x 800 list whose bottom-left corner is at (100, 200).
  GameObject* List() {
    GameObject* list = Box(canvasObject, "List", {400, 600}, {600, 800});
    return list;
  }
  static RectTransform* Child(GameObject* parent, Vec2 size) { return Box(parent, "Item", {0, 0}, size)->GetComponent<RectTransform>(); }
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenDownFromThePadding) {
  GameObject* list = List();
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  // Makes a, b and c 570 wide, whatever width they were created with.
  group->controlCrossSize = true;
  RectTransform* a = Child(list, {100, 100});
  RectTransform* b = Child(list, {200, 50});
  RectTransform* hidden = Child(list, {100, 100});
  // An inactive child takes neither height nor spacing: b ends at y 815 and c starts at 810, with
  // a single gap of 5 between them.
  hidden->gameObject()->SetActive(false);
  RectTransform* c = Child(list, {100, 100});
  // The preferred height of 70 wins over the created height of 100, so c spans y 740 to 810.
  c->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 70;
  canvas->UpdateLayout();

  // Inner width 600 - 10 - 20 = 570, starting at x 110; the list's top is y 1000, minus 30 padding.
  EXPECT_EQ(a->WorldRect(), (Rect{{110, 870}, {680, 970}}));
  EXPECT_EQ(b->WorldRect(), (Rect{{110, 815}, {680, 865}}));
  EXPECT_EQ(c->WorldRect(), (Rect{{110, 740}, {680, 810}}));
}

TEST_F(LayoutGroupTest, ARowCentresItsChildrenAndCanGrowToHoldThem) {
  GameObject* row = List();
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 20;
  group->childAlignmentX = HorizontalAlign::Center;
  group->childAlignmentY = VerticalAlign::Middle;
  RectTransform* a = Child(row, {100, 100});
  RectTransform* b = Child(row, {200, 300});
  canvas->UpdateLayout();
  // 320 wide in a 600 row: 140 free each side; each child centred vertically in the 800 height.
  EXPECT_EQ(a->WorldRect(), (Rect{{240, 550}, {340, 650}}));
  EXPECT_EQ(b->WorldRect(), (Rect{{360, 450}, {560, 750}}));

  group->fitToChildren = true;
  group->padding.left = group->padding.right = 10;
  canvas->UpdateLayout();
  // Children and gap take 100 + 20 + 200 and the padding adds 10 + 10, so the row shrinks from 600
  // to 340.
  EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->Size().x, 340);
}

}  // namespace
}  // namespace engine
