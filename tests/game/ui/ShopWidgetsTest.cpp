/*
 * Covers two parts of the shop's interface: tab strips and the routing of drags. A strip's holder
 * keeps one tab selected, resizes tabs as the selection moves and reports changes through a
 * callback. The drag tests send pointer events to a list nested in a horizontal pager, and the
 * router decides which of the two scroll views stays enabled until the drag ends.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/DragEventDistributer.h"
#include "game/ui/PassDrag.h"
#include "game/ui/TabSelector.h"
#include "game/ui/TabSelectorHolder.h"
#include "game/ui/TabSelectorHorizontal.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using engine::GameObject;

class ShopWidgetsTest : public testing_support::EngineTest {
 protected:
  template <class Tab = TabSelector>
  Tab* MakeTab(GameObject* parent) {
    GameObject* go = GameObject::Create("Tab", parent);
    // The width of 200 is the tab's own width, which the tests expect to grow from and return to.
    go->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    auto* tab = go->AddComponent<Tab>();
    tab->layout = go->AddComponent<engine::LayoutElement>();
    tab->selectedObject = GameObject::Create("Marker", go);
    return tab;
  }
};

TEST_F(ShopWidgetsTest, AStripSelectsOneTabReportsChangesAndReportsAgainAfterAReset) {
  GameObject* strip = GameObject::Create("Tabs");
  std::vector<TabSelector*> tabs;
  auto* holder = strip->AddComponent<TabSelectorHolder>();
  for (int i = 0; i < 3; ++i) {
    tabs.push_back(MakeTab(strip));
    holder->tabSelectors.emplace_back(tabs.back());
  }
  std::vector<int> changes;
  holder->SetCallback([&changes](int index) { changes.push_back(index); });
  Frame();
  for (TabSelector* tab : tabs) {
    EXPECT_FALSE(tab->selectedObject->activeSelf()) << "all start deselected";
    EXPECT_FLOAT_EQ(tab->layout->preferredHeight, tab->heightDeSelected);
  }

  tabs[2]->SelectFromButton();
  // The new sizes are not expected right after the selection; half a second is given for the
  // change to finish.
  Advance(0.5);
  EXPECT_TRUE(tabs[2]->isSelected);
  EXPECT_TRUE(tabs[2]->selectedObject->activeSelf());
  EXPECT_FLOAT_EQ(tabs[2]->layout->preferredHeight, tabs[2]->heightSelected);
  // The extra width is added to the tab's own 200, not put in its place.
  EXPECT_FLOAT_EQ(tabs[2]->GetComponent<engine::RectTransform>()->sizeDelta.x, 200 + TabSelector::SelectedExtraWidth);
  holder->SelectTab(0);
  Advance(0.5);
  EXPECT_FALSE(tabs[2]->isSelected);
  EXPECT_FLOAT_EQ(tabs[2]->GetComponent<engine::RectTransform>()->sizeDelta.x, 200) << "back to its own width";
  holder->SelectTab(0);
  EXPECT_EQ(changes, (std::vector<int>{2, 0})) << "the same tab again is no change";
  // The reset makes the holder forget its current index, so choosing tab 0 again counts as a
  // change and the list grows from {2, 0} to {2, 0, 0}.
  holder->ResetIndex();
  holder->SelectTab(0);
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 0}));
}

TEST_F(ShopWidgetsTest, ARowTabGrowsWiderAndKeepsItsHeightAndOwnWidth) {
  auto* tab = MakeTab<TabSelectorHorizontal>(nullptr);
  tab->layout->preferredHeight = 90;
  tab->Select();
  Advance(0.5);
  // For a tab in a row, `heightSelected` is applied to the preferred width. The rect's own width
  // stays 200, where a plain tab would gain SelectedExtraWidth.
  EXPECT_FLOAT_EQ(tab->layout->preferredWidth, tab->heightSelected);
  EXPECT_FLOAT_EQ(tab->GetComponent<engine::RectTransform>()->sizeDelta.x, 200);
  tab->DeSelect(false);
  Advance(0.5);
  EXPECT_FLOAT_EQ(tab->layout->preferredWidth, tab->heightDeSelected);
}

class DragRouterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* pagerObject = GameObject::Create("Pager");
    pagerObject->AddComponent<engine::RectTransform>();
    pager = pagerObject->AddComponent<engine::ScrollRect>();
    router = GameObject::Create("Router")->AddComponent<DragEventDistributer>();
    router->horizontalScrollRect = pager;
    GameObject* listObject = GameObject::Create("List", pagerObject);
    listObject->AddComponent<engine::RectTransform>();
    list = listObject->AddComponent<engine::ScrollRect>();
    list->horizontal = false;
    list->vertical = true;
    pass = listObject->AddComponent<PassDrag>();
    pass->distributer = router;
    Frame();
  }
  void Drag(engine::Vec2 to) {
    // The delta needs the old position, so it is computed before the position is overwritten.
    // Going from (500, 800) to (520, 830) gives (20, 30).
    event.delta = to - event.position;
    event.position = to;
    pass->OnDrag(event);
  }

  engine::ScrollRect* pager = nullptr;
  engine::ScrollRect* list = nullptr;
  DragEventDistributer* router = nullptr;
  PassDrag* pass = nullptr;
  engine::PointerEventData event;
};

TEST_F(DragRouterTest, ADragGoesTheWayItFirstClearlyMovesAndEverythingIsFreeAgainAfterIt) {
  const struct {
    engine::Vec2 offset;
    DragEventDistributer::DragState state;
  } cases[] = {
      {{40, 60}, DragEventDistributer::DragState::Vertical},
      {{-60, 40}, DragEventDistributer::DragState::Horizontal},
      {{30, -30}, DragEventDistributer::DragState::AllDirection},
  };
  for (const auto& c : cases) {
    event.position = event.pressPosition = {500, 800};
    pass->OnBeginDrag(event);
    // The offset is covered in two steps, for the first row (520, 830) and then (540, 860). The
    // state is read after the second, so either step may settle it.
    Drag({500 + c.offset.x / 2, 800 + c.offset.y / 2});
    Drag({500 + c.offset.x, 800 + c.offset.y});
    EXPECT_EQ(router->State(), c.state) << c.offset.x << ", " << c.offset.y;
    // The view that lost the drag is disabled: the pager for a vertical drag, the list for a
    // horizontal one. An undecided drag leaves both enabled.
    EXPECT_EQ(pager->enabled(), c.state != DragEventDistributer::DragState::Vertical);
    EXPECT_EQ(list->enabled(), c.state != DragEventDistributer::DragState::Horizontal);
    // Once decided, the drag keeps its way.
    Drag({500 + c.offset.y, 800 + c.offset.x});
    if (c.state != DragEventDistributer::DragState::AllDirection) {
      EXPECT_EQ(router->State(), c.state);
    }
    pass->OnEndDrag(event);
    EXPECT_EQ(router->State(), DragEventDistributer::DragState::AllDirection);
    EXPECT_TRUE(pager->enabled());
    EXPECT_TRUE(list->enabled());
  }
}

TEST_F(DragRouterTest, ListsJoinOnceAndLeaveWhenDestroyed) {
  router->RegisterVerticalScrollRect(list);
  EXPECT_EQ(router->VerticalScrollRectCount(), 1u);
  // Destroying at once, not at the end of a frame, lets the next line read the count straight
  // away.
  engine::Object::DestroyImmediate(list->gameObject());
  EXPECT_EQ(router->VerticalScrollRectCount(), 0u);
}

}  // namespace
}  // namespace game
