/*
 * Builds the two pre-level booster popups, the choice before a level and the offer of more, and
 * the lasting controller behind the boosters. Both popups start from Dialog, which makes the
 * hidden root, the backdrop and the titled panel and hands back the panel for the rest of the
 * content. Badge and BuyButton supply the parts they draw on, and every part that changes at run
 * time is stored in a field of its popup or row.
 */
#include "content/PreBoosterPopupBuilder.h"

#include <string>

#include "content/BombTemplates.h"
#include "content/EffectTemplates.h"
#include "content/PriceButtonBuilder.h"
#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/PreBoosterController.h"
#include "game/economy/ItemType.h"
#include "game/screens/PopupSelectBoosterPreLevel.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/CurrencyCostItemUI.h"
#include "game/ui/PopupBuyPreBooster.h"
#include "game/ui/SelectBoosterButton.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/SliderButton.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 bottomCentre{0.5f, 0};

// One row's fixed content. The strings are held as plain pointers, so they must outlive the
// building of the row; the literals used below do.
struct RowLook {
  game::ItemType type;
  const char* name;
  const char* caption;
  const char* hint;
};

// Inside the template's batch: a dimmed backdrop that hears taps and the cream panel with its title
// band, which the open animation scales.
GameObject* Dialog(GameObject& root, game::BasePopup& popup, Vec2 size, const char* titleName, engine::Text** title) {
  // `root` is made inactive before its content is added, so the popup is hidden from the start.
  // The title label goes back through `title`, since one popup keeps it as a field and the other
  // only sets its text.
  root.AddComponent<engine::RectTransform>()->Stretch();
  root.SetActive(false);
  GameObject* dim = L::Fill(&root, "Backdrop")->gameObject();
  dim->AddComponent<engine::Image>()->color = L::backdrop;
  auto* outside = dim->AddComponent<engine::Button>();
  // A press neither shrinks nor tints the backdrop: the scale stays 1 and the pressed tint equals
  // the normal one. Without this the whole dimmed area would react visibly to a tap.
  outside->pressedScale = 1;
  outside->pressedTint = outside->normalTint;
  popup.backdropButton = outside;
  GameObject* panel = L::Node(&root, "Content", centre, {0, 0}, size)->gameObject();
  L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
  popup.scaleContent = panel->transform();
  GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {size.x - 40, 150}, topCentre)->gameObject();
  L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10);
  *title = L::Label(header, titleName, "", L::titleSize, Color::White(), centre, {0, 5}, {size.x - 280, 130});
  (*title)->shadowOffset = {0, 4};
  popup.closeButton = L::TextButton(header, "CloseButton", "X", L::danger, {1, 0.5f}, {-80, 0}, {120, 120});
  return panel;
}

// An item's badge: its colour, roundness and mark are set when an item is shown on it.
engine::Image* Badge(GameObject* parent, Vec2 anchor, Vec2 position, float side, engine::Text** mark) {
  GameObject* badge = L::Node(parent, "Icon", anchor, position, {side, side})->gameObject();
  // Corner radius and mark follow the side length: a side of 150 gives a radius of 37.5 and a mark
  // of 82.5, a side of 200 gives 50 and 110.
  engine::Image* image = L::RoundedImage(badge, L::woodTone, side / 4, 8);
  // The badge is decoration and must not take taps meant for what lies under it.
  image->raycastTarget = false;
  *mark = L::Label(badge, "Mark", "", side * 0.55f, Color::White(), centre, {0, 4}, {side, side});
  (*mark)->shadowOffset = {0, 3};
  return image;
}

// Builds one booster's row and stores its changing parts in the SelectBoosterButton: badge and
// mark, stock number, plus icon and switch. Name and hint are fixed text and are not kept. `y` is
// measured from the panel's top edge, so it is negative.
game::SelectBoosterButton* BuildRow(GameObject* panel, const RowLook& look, float y) {
  GameObject* rowObject = L::Node(panel, look.name, topCentre, {0, y}, {800, 220})->gameObject();
  L::RoundedImage(rowObject, L::inset, 40, 0);
  auto* row = rowObject->AddComponent<game::SelectBoosterButton>();
  row->itemType = look.type;
  engine::Text* mark = nullptr;
  engine::Image* badge = Badge(rowObject, {0, 0.5f}, {120, 0}, 150, &mark);
  row->icon = badge;
  row->iconMark = mark;

  // The stock count hangs on the badge's upper right corner and the plus on its lower right one.
  // Both are children of the badge, so they move with it.
  GameObject* stock = L::Node(badge->gameObject(), "Stock", {1, 1}, {-8, -8}, {78, 62})->gameObject();
  L::RoundedImage(stock, L::ink, 31, 0)->raycastTarget = false;
  row->numberText = L::Label(stock, "NumberText", "0", 40, Color::White(), centre, {0, 2}, {78, 62});
  GameObject* plus = L::Node(badge->gameObject(), "PlusIcon", {1, 0}, {-8, 8}, {70, 70})->gameObject();
  L::RoundedImage(plus, L::primary, 35, 4)->raycastTarget = false;
  L::Label(plus, "Text", "<b>+</b>", 56, Color::White(), centre, {0, 4}, {70, 70});
  // The "+" label is a child of this object, so switching the object on or off takes the label
  // along.
  plus->SetActive(false);
  row->plusIcon = plus;

  engine::Text* name = L::Label(rowObject, "NameText", std::string("<b>") + look.caption + "</b>", 52, L::ink,
                                {0, 0.5f}, {400, 36}, {300, 80});
  name->alignment = engine::HorizontalAlign::Left;
  engine::Text* hint = L::Label(rowObject, "Hint", look.hint, 32, L::ink, {0, 0.5f}, {410, -40}, {320, 80});
  hint->alignment = engine::HorizontalAlign::Left;
  row->sliderButton = L::Switch(rowObject, "Switch", {1, 0.5f}, {-150, 0});
  return row;
}

// A buy button in the shop's look: the ad's one, or three for the gem price.
game::ShopBuyButton* BuyButton(GameObject* panel, const std::string& name, Color color, Vec2 position) {
  // The ad text and the price prefix are both filled in because BuildPriceButton makes both zones
  // on each button; the ad button and the gem button can then share this one definition.
  PriceButtonDef def;
  def.name = name;
  def.anchor = bottomCentre;
  def.position = position;
  def.size = {340, 160};
  def.color = color;
  def.adText = "<b>Watch ad: +1</b>";
  def.adTextSize = 44;
  def.pricePrefix = "+3 for ";
  def.priceTextSize = 44;
  def.priceTextWidth = 240;
  def.badgeX = -60;
  return BuildPriceButton(panel, def);
}

}  // namespace

// The title is left empty here and kept as levelText, to be filled in later.
GameObject* BuildSelectBoosterPreLevel(GameObject* parent) {
  return GameObject::Instantiate(
      "PopupSelectBoosterPreLevel",
      [](GameObject& root) {
        auto* popup = root.AddComponent<game::PopupSelectBoosterPreLevel>();
        engine::Text* title = nullptr;
        GameObject* panel = Dialog(root, *popup, {900, 1100}, "LevelText", &title);
        popup->levelText = title;
        L::Label(panel, "Text", "Start with a booster?", L::bodySize, L::ink, topCentre, {0, -235}, {800, 70});
        const RowLook rows[] = {
            {game::ItemType::PreBooster_Bomb, "BombRow", "Bomb", "Drops onto a plate"},
            {game::ItemType::PreBooster_Lightning_Strike, "LightningRow", "Lightning", "Strikes off a plate"}};
        // Rows are 220 high and 260 apart, which puts them at -410 and -670 with a gap of 40. A
        // third would land at -930 in a panel 1100 high and run into the play button, so the panel
        // has to grow with the list.
        float y = -410;
        for (const RowLook& look : rows) {
          popup->selectBtns.emplace_back(BuildRow(panel, look, y));
          y -= 260;
        }
        engine::Button* play = L::TextButton(panel, "PlayButton", "Play", L::primary, bottomCentre, {0, 120}, {560, 180});
        // TextButton returns only the button, so its caption is looked up to enlarge it; if none
        // is found, the size stays as it was.
        if (auto* caption = play->GetComponentInChildren<engine::Text>(true)) caption->fontSize = 72;
        popup->playButton = play;
      },
      parent);
}

// Serves one booster at a time: icon, mark and name are left without an item's look and kept in
// fields, while title and explanation are fixed.
GameObject* BuildBuyPreBooster(GameObject* parent) {
  return GameObject::Instantiate(
      "PopupBuyPreBooster",
      [](GameObject& root) {
        auto* popup = root.AddComponent<game::PopupBuyPreBooster>();
        engine::Text* title = nullptr;
        GameObject* panel = Dialog(root, *popup, {860, 960}, "Title", &title);
        title->text = "<b>Get more</b>";
        engine::Text* mark = nullptr;
        popup->icon = Badge(panel, topCentre, {0, -310}, 200, &mark);
        popup->iconMark = mark;
        popup->nameText = L::Label(panel, "NameText", "", 56, L::ink, topCentre, {0, -460}, {760, 80});
        L::Label(panel, "Text", "Watch an ad for one more,\nor get three for gems.", L::bodySize, L::ink, topCentre,
                 {0, -580}, {760, 130});
        // The two centres are 380 apart and each button is 340 wide, which leaves 40 between them.
        popup->watchAdsBtn = BuyButton(panel, "AdButton", L::secondary, {-190, 90});
        popup->gemBtn = BuyButton(panel, "GemButton", L::primary, {190, 90});
      },
      parent);
}

// Can be called repeatedly: an existing controller is returned untouched, so its settings are not
// applied again. A new one is marked to survive scene loads.
game::PreBoosterController* InstallPreBoosters() {
  if (game::PreBoosterController* existing = game::PreBoosterController::Instance()) return existing;
  game::PreBoosterController* made = nullptr;
  GameObject::Instantiate("PreBoosterController", [&made](GameObject& go) {
    made = go.AddComponent<game::PreBoosterController>();
    made->dontDestroyOnLoad = true;
    made->bombTemplate = BuildFreeBomb;
  });
  // The effect is built under the controller's own object, so it has to wait until `made` is set;
  // as a child it lasts as long as the controller.
  made->thunderEffect = BuildThunderEffect(made->gameObject());
  return made;
}

}  // namespace content
