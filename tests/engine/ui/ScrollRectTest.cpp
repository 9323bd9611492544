#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A full-width pager of three pages, each a page wide, laid out in a row that grows to hold them.
class ScrollRectTest : public ui_test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    Image* view = Panel(canvasObject, "Pager", {540, 960}, {1080, 1000});
    view->color = Color::Clear();
    auto* contentRect = GameObject::Create("Content", view->gameObject())->AddComponent<RectTransform>();
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->pivot = {0, 0.5f};
    contentRect->sizeDelta = {0, 0};
    auto* row = contentRect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->fitToChildren = true;
    row->controlCrossSize = true;
    for (int i = 0; i < 3; ++i) Box(contentRect->gameObject(), "Page", {0, 0}, {1080, 1000});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->paging = true;
    scroll->onPageChanged.AddListener([this](int page) { pages.push_back(page); });
    content = contentRect;
    canvas->UpdateLayout();
  }

  float ContentLeft() const { return content->WorldRect().min.x; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> pages;
};

TEST_F(ScrollRectTest, SnapsToTheNearestPageAfterADrag) {
  EXPECT_EQ(scroll->PageCount(), 3);
  // Sixty percent of a page to the left: the next page is nearer.
  Drag({900, 960}, {900 - 648, 960});
  EXPECT_TRUE(scroll->IsSnapping());
  Advance(1);
  EXPECT_FALSE(scroll->IsSnapping());
  EXPECT_EQ(scroll->CurrentPage(), 1);
  EXPECT_NEAR(ContentLeft(), -1080, 1e-2f);

  // Thirty percent further: back to the same page.
  Drag({900, 960}, {900 - 324, 960});
  Advance(1);
  EXPECT_EQ(scroll->CurrentPage(), 1);
  EXPECT_NEAR(ContentLeft(), -1080, 1e-2f);

  // Dragging right past the first page's edge stops there.
  Drag({100, 960}, {1000, 960});
  Drag({100, 960}, {1000, 960});
  Advance(1);
  EXPECT_EQ(scroll->CurrentPage(), 0);
  EXPECT_NEAR(ContentLeft(), 0, 1e-2f);
  EXPECT_EQ(pages, (std::vector<int>{1, 0}));
}

TEST_F(ScrollRectTest, GoToPageClampsAndJumpsWithoutAnimation) {
  scroll->GoToPage(7, false);
  EXPECT_EQ(scroll->CurrentPage(), 2);
  EXPECT_NEAR(ContentLeft(), -2160, 1e-2f);
}

}  // namespace
}  // namespace engine
