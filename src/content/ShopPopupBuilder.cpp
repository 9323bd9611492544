/*
 * Builds the full-screen shop and the smaller popup for too few gems from the same list, row and
 * buy button. In the shop one table of tabs drives both the strip of tab buttons and the row of
 * pages, so a tab and its page share an index. Each page holds a vertical list inside a horizontal
 * pager, and a shared router links the drags of the two. Lists start empty and carry BuildRow as
 * the function that makes their rows. Both popups come back hidden, with their parts stored in
 * their main component.
 */
#include "content/ShopPopupBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/CurrencyCostItemUI.h"
#include "game/ui/DragEventDistributer.h"
#include "game/ui/PassDrag.h"
#include "game/ui/PopupPromptGem.h"
#include "game/ui/PopupShop.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/ShopRowItemUi.h"
#include "game/ui/ShopTabController.h"
#include "game/ui/TabSelectorHolder.h"
#include "game/ui/TabSelectorHorizontal.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr float rowWidth = 960;
constexpr float rowHeight = 240;
constexpr float pageWidth = 1080;

// One zone of the buy button, shown for the currencies it stands for.
GameObject* Zone(GameObject* button, const std::string& name, const std::string& caption) {
  // Each zone fills the whole button, so zones lie on top of each other and one at a time can be
  // read. An empty caption gives a bare zone for the caller to fill.
  GameObject* zone = L::Fill(button, name)->gameObject();
  if (!caption.empty()) {
    L::Label(zone, "Text", "<b>" + caption + "</b>", 44, Color::White(), centre, {0, 4}, {280, 120})->shadowOffset = {0, 3};
  }
  return zone;
}

game::ShopBuyButton* BuildBuyButton(GameObject* row) {
  // Anchored to the row's right edge: centred 180 in and 300 wide, it ends 30 short of the edge.
  // In a row of 960 it spans 630 to 930.
  GameObject* go = L::Node(row, "BuyButton", {1, 0.5f}, {-180, 0}, {300, 140})->gameObject();
  L::RoundedImage(go, L::primary, L::buttonRadius, L::edge);
  auto* buy = go->AddComponent<game::ShopBuyButton>();
  buy->buttonComponent = go->AddComponent<engine::Button>();
  buy->freeZone = Zone(go, "FreeZone", "Free");
  buy->adsZone = Zone(go, "AdsZone", "Watch ad");
  buy->notForSaleZone = Zone(go, "NotForSaleZone", "Not sold here");
  // No caption here, as the currency badge and the price take its place.
  GameObject* price = Zone(go, "CurrencyZone", "");
  buy->currencyZone = price;
  GameObject* costObject = L::Fill(price, "Cost")->gameObject();
  auto* cost = costObject->AddComponent<game::CurrencyCostItemUI>();
  GameObject* badge = L::Node(costObject, "Icon", {0, 0.5f}, {60, 4}, {80, 80})->gameObject();
  cost->icon = L::RoundedImage(badge, L::woodTone, 20, 5);
  cost->icon->raycastTarget = false;
  cost->iconMark = L::Label(badge, "Mark", "", 44, Color::White(), centre, {0, 3}, {80, 80});
  // Moved 40 right of the middle to make room for the badge on the left.
  cost->priceText = L::Label(costObject, "PriceText", "0", 54, Color::White(), centre, {40, 4}, {200, 120});
  cost->priceText->shadowOffset = {0, 3};
  buy->priceItemUi = cost;
  return buy;
}

// The row every shop list is made of, built when a list needs one more.
GameObject* BuildRow(GameObject* parent) {
  return GameObject::Instantiate(
      "Row",
      [](GameObject& go) {
        auto* rect = go.AddComponent<engine::RectTransform>();
        rect->sizeDelta = {rowWidth, rowHeight};
        // The column layout reads the height from here, so it has to agree with the height in
        // sizeDelta.
        go.AddComponent<engine::LayoutElement>()->preferredHeight = rowHeight;
        // The row's face lets the pointer through to the list behind it, so a drag can begin on a
        // row as well as between rows.
        L::RoundedImage(&go, L::panel, 40, L::edge)->raycastTarget = false;
        auto* row = go.AddComponent<game::ShopRowItemUi>();
        GameObject* icon = L::Node(&go, "Icon", {0, 0.5f}, {110, 0}, {150, 150})->gameObject();
        row->icon = L::RoundedImage(icon, L::woodTone, 36, 8);
        row->icon->raycastTarget = false;
        row->iconMark = L::Label(icon, "Mark", "", 80, Color::White(), centre, {0, 4}, {150, 150});
        // The box is centred at 420 and 420 wide, so it runs from 210 to 630: past the icon, which
        // ends at 185, and right up to the buy button. A wider text would run under the button.
        row->nameText = L::Label(&go, "NameText", "", 52, L::ink, {0, 0.5f}, {420, 40}, {420, 80});
        row->nameText->alignment = engine::HorizontalAlign::Left;
        row->descriptionText = L::Label(&go, "DescriptionText", "", 32, L::ink, {0, 0.5f}, {420, -40}, {420, 90});
        row->descriptionText->alignment = engine::HorizontalAlign::Left;
        // Hangs over the row's top left corner. Its middle is 10 below the edge and it is 64 high,
        // so 22 stick out above, which fits the spacing of 30 between rows.
        GameObject* badge = L::Node(&go, "Badge", {0, 1}, {110, -10}, {190, 64})->gameObject();
        L::RoundedImage(badge, L::danger, 32, 4)->raycastTarget = false;
        row->badgePercentValue = badge;
        row->percentValueText = L::Label(badge, "PercentText", "", 30, Color::White(), centre, {0, 2}, {180, 60});
        row->shopBuyButton = BuildBuyButton(&go);
      },
      parent);
}

// A vertical list of rows inside `parent`, its drags shared with the pager through `router`.
game::ShopTabController* BuildList(GameObject* parent, game::DragEventDistributer* router) {
  GameObject* list = L::Fill(parent, "List")->gameObject();
  // Invisible, but it gives the list a surface to drag on where there is no row.
  list->AddComponent<engine::Image>()->color = Color::Clear();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  // Fixed to the top with no height of its own: the layout group sets it from the rows. Three rows
  // come to 20 + 3 * 240 + 2 * 30 + 20 = 820.
  engine::RectTransform* rows = L::Node(list, "Rows", topCentre, {0, 0}, {rowWidth, 0}, topCentre);
  auto* column = rows->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 30;
  column->padding.top = 20;
  column->padding.bottom = 20;
  column->fitToChildren = true;
  column->childAlignmentX = engine::HorizontalAlign::Center;
  scroll->content = rows;
  if (router) list->AddComponent<game::PassDrag>()->distributer = router;
  auto* tab = list->AddComponent<game::ShopTabController>();
  // The function itself is stored and not called, so no row exists yet; the tab makes rows under
  // rowHolder as it needs them.
  tab->rowTemplate = BuildRow;
  tab->rowHolder = rows->transform();
  return tab;
}

// One tab of the shop. The name goes into object names, as in OfferTab and OfferPage; the caption
// is what the player reads.
struct TabLook {
  const char* name;
  const char* caption;
};

}  // namespace

game::PopupShop* BuildShop(GameObject* parent) {
  GameObject* root = L::Fill(parent, "PopupShop")->gameObject();
  root->SetActive(false);
  L::Fill(root, "Background")->gameObject()->AddComponent<engine::Image>()->color = L::menuBackground;
  GameObject* content = L::Fill(root, "Content")->gameObject();
  auto* shop = root->AddComponent<game::PopupShop>();
  shop->scaleContent = content->transform();
  shop->useAnim = false;

  GameObject* header = L::Node(content, "Header", topCentre, {0, -40}, {1000, 170}, topCentre)->gameObject();
  L::RoundedImage(header, L::panelHeader, L::panelRadius, 10);
  L::Label(header, "Title", "<b>Shop</b>", L::titleSize, Color::White(), centre, {0, 5}, {600, 140})->shadowOffset = {0, 4};
  L::GemCounter(header, {0, 0.5f}, {170, 0}, {260, 90});
  shop->closeButton = L::TextButton(header, "CloseButton", "X", L::danger, {1, 0.5f}, {-85, 0}, {130, 130});

  // The order counts: tabSelectors and shopTabControllers are both filled in it, so entry 2 is
  // Hole in each. A new tab also needs room in the strip, where six tabs of 160 and five gaps of 8
  // already take 1000 of 1040.
  const std::vector<TabLook> tabs = {{"Offer", "Offers"}, {"Undo", "Undo"},   {"Hole", "Holes"},
                                     {"Skip", "Skip"},    {"Screw", "Screws"}, {"Gem", "Gems"}};
  GameObject* strip = L::Node(content, "Tabs", topCentre, {0, -240}, {1040, 200}, topCentre)->gameObject();
  auto* row = strip->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 8;
  row->childAlignmentX = engine::HorizontalAlign::Center;
  row->childAlignmentY = engine::VerticalAlign::Bottom;
  auto* holder = strip->AddComponent<game::TabSelectorHolder>();
  for (const TabLook& look : tabs) {
    GameObject* tabObject = L::Node(strip, std::string(look.name) + "Tab", centre, {0, 0}, {160, 150})->gameObject();
    L::RoundedImage(tabObject, L::secondary, 30, 8);
    auto* layout = tabObject->AddComponent<engine::LayoutElement>();
    layout->preferredHeight = 150;
    auto* tab = tabObject->AddComponent<game::TabSelectorHorizontal>();
    // With the strip aligned to the bottom, the selected tab grows upwards. Its 196 just fits the
    // strip's height of 200.
    tab->heightSelected = 196;
    tab->heightDeSelected = 160;
    tab->layout = layout;
    GameObject* mark = L::Node(tabObject, "Selected", {0.5f, 0}, {0, 10}, {120, 12})->gameObject();
    L::RoundedImage(mark, Color::White(), 6, 0)->raycastTarget = false;
    mark->SetActive(false);
    tab->selectedObject = mark;
    L::Label(tabObject, "Text", std::string("<b>") + look.caption + "</b>", 36, Color::White(), centre, {0, 6},
            {190, 100});
    auto* press = tabObject->AddComponent<engine::Button>();
    // The pointer is captured by value. Tab and button sit on the same object, so the listener
    // goes when the tab does.
    press->onClick.AddListener([tab] { tab->SelectFromButton(); });
    holder->tabSelectors.push_back(tab);
  }
  shop->tabSelector = holder;

  // The pager keeps the reference width, so a page is always one page wide.
  GameObject* pagerObject = L::Node(content, "Pages", {0.5f, 0}, {0, 40}, {pageWidth, 0}, {0.5f, 0})->gameObject();
  auto* pagerRect = pagerObject->GetComponent<engine::RectTransform>();
  // Stretched from bottom to top, the pager's height becomes its parent's less 500. It starts 40
  // above the bottom and so ends 460 below the top, 20 under the tab strip, which ends at 440.
  // Size and position are set again because new anchors change what the numbers given to Node
  // mean.
  pagerRect->SetAnchors({0.5f, 0}, {0.5f, 1});
  pagerRect->sizeDelta = {pageWidth, -500};
  pagerRect->anchoredPosition = {0, 40};
  pagerObject->AddComponent<engine::Image>()->color = Color::Clear();
  auto* pager = pagerObject->AddComponent<engine::ScrollRect>();
  pager->horizontal = true;
  pager->vertical = false;
  pager->paging = true;
  // Wide enough for all pages side by side, 6 * 1080 = 6480, and held at its left edge so that the
  // first page shows at the start.
  engine::RectTransform* pages = L::Node(pagerObject, "PagesContent", {0, 0.5f}, {0, 0}, {pageWidth * tabs.size(), 0}, {0, 0.5f});
  pages->SetAnchors({0, 0}, {0, 1});
  pages->sizeDelta = {pageWidth * tabs.size(), 0};
  pager->content = pages;
  shop->shopScrollSnap = pager;

  GameObject* routerObject = L::Fill(content, "DragRouter")->gameObject();
  auto* router = routerObject->AddComponent<game::DragEventDistributer>();
  // The router needs the finished pager, and the lists below need the router, which fixes the
  // order of these three steps.
  router->horizontalScrollRect = pager;

  for (size_t i = 0; i < tabs.size(); ++i) {
    // Page i starts at i * 1080, so the Hole page, number 2, covers 2160 to 3240. As with the
    // pager, the anchors stretch it to full height and its size and position are then set anew.
    engine::RectTransform* page = L::Node(pages->gameObject(), std::string(tabs[i].name) + "Page", {0, 0.5f},
                                          {pageWidth * static_cast<float>(i), 0}, {pageWidth, 0}, {0, 0.5f});
    page->SetAnchors({0, 0}, {0, 1});
    page->sizeDelta = {pageWidth, 0};
    page->anchoredPosition = {pageWidth * static_cast<float>(i), 0};
    shop->shopTabControllers.push_back(BuildList(page->gameObject(), router));
  }
  return shop;
}

game::PopupPromptGem* BuildPromptGem(GameObject* parent) {
  GameObject* root = L::Fill(parent, "PopupPromptGem")->gameObject();
  root->SetActive(false);
  GameObject* dim = L::Fill(root, "Backdrop")->gameObject();
  dim->AddComponent<engine::Image>()->color = L::backdrop;
  auto* outside = dim->AddComponent<engine::Button>();
  // The backdrop works as a button but shows no press, so the dim neither shrinks nor changes
  // colour under a tap.
  outside->pressedScale = 1;
  outside->pressedTint = outside->normalTint;
  GameObject* panel = L::Node(root, "Content", centre, {0, 0}, {1040, 1300})->gameObject();
  // This image stays a pointer target, unlike those of the rows: a tap on the panel stops here and
  // does not reach the backdrop button.
  L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
  GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {1000, 150}, topCentre)->gameObject();
  L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10);
  L::Label(header, "Title", "<b>Not enough gems</b>", L::titleSize, Color::White(), centre, {0, 5}, {760, 130})
      ->shadowOffset = {0, 4};
  auto* prompt = root->AddComponent<game::PopupPromptGem>();
  prompt->scaleContent = panel->transform();
  prompt->backdropButton = outside;
  prompt->closeButton = L::TextButton(header, "CloseButton", "X", L::danger, {1, 0.5f}, {-80, 0}, {120, 120});
  engine::RectTransform* body = L::Node(panel, "Body", centre, {0, -60}, {1000, 1100});
  // The body's 1000 hold the rows' 960. There are no pages to swipe between, so the list gets no
  // router.
  prompt->shopTabController = BuildList(body->gameObject(), nullptr);
  return prompt;
}

// Gives a single shop list to other builders; like the gem popup's, it has no pager around it.
game::ShopTabController* BuildShopList(GameObject* parent) { return BuildList(parent, nullptr); }

// The parent takes the place of the row: the button is set 180 in from its right edge.
game::ShopBuyButton* BuildShopBuyButton(GameObject* parent) { return BuildBuyButton(parent); }

}  // namespace content
