/*
 * Builds the popup that offers a reward for gems or an ad, with a booster shop list below. The
 * tree is made from back to front: backdrop, panel, header, reward or icon, the two payment
 * buttons, the shop. Each piece is handed to the popup component, which fills in the empty texts
 * and drives the buttons. The root is switched off first, so the component does not wake half
 * wired.
 */
#include "content/ChooseCurrencyPopupBuilder.h"

#include <string>

#include "content/ShopPopupBuilder.h"
#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupChooseCurrency.h"
#include "game/ui/ShopBuyButton.h"
#include "game/ui/ShopTabController.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = UiLook;

constexpr Vec2 centre{0.5f, 0.5f};
constexpr Vec2 topCentre{0.5f, 1};
constexpr Vec2 panelSize{1000, 1430};
constexpr float badgeSide = 190;

// A shop buy button moved to its place in the panel.
game::ShopBuyButton* PaymentButton(GameObject* panel, const std::string& name, float x) {
  // Reuses the shop's button, so both places look and act alike; only its name and position
  // change. A button without a RectTransform would keep the place it was built with.
  game::ShopBuyButton* button = BuildShopBuyButton(panel);
  button->gameObject()->SetName(name);
  if (auto* rect = button->GetComponent<engine::RectTransform>()) {
    rect->SetAnchors(topCentre, topCentre);
    rect->pivot = centre;
    rect->anchoredPosition = {x, -700};
  }
  return button;
}

}  // namespace

game::PopupChooseCurrency* BuildChooseCurrency(GameObject* parent) {
  GameObject* root = L::Fill(parent, "PopupChooseCurrency")->gameObject();
  root->SetActive(false);
  GameObject* dim = L::Fill(root, "Backdrop")->gameObject();
  dim->AddComponent<engine::Image>()->color = L::backdrop;
  auto* outside = dim->AddComponent<engine::Button>();
  outside->pressedScale = 1;
  // With equal tints and a pressed scale of 1, a tap on the backdrop gives no visible press,
  // though it still clicks.
  outside->pressedTint = outside->normalTint;
  GameObject* panel = L::Node(root, "Content", centre, {0, 0}, panelSize)->gameObject();
  L::RoundedImage(panel, L::panel, L::panelRadius, L::edge);
  // 40 narrower than the panel and centred, so 20 stays free on each side, the same as at the top.
  GameObject* header = L::Node(panel, "Header", topCentre, {0, -20}, {panelSize.x - 40, 150}, topCentre)->gameObject();
  L::RoundedImage(header, L::panelHeader, L::panelRadius - 16, 10);
  L::Label(header, "Title", "<b>Need a hand?</b>", L::titleSize, Color::White(), centre, {0, 5}, {760, 130})
      ->shadowOffset = {0, 4};

  auto* popup = root->AddComponent<game::PopupChooseCurrency>();
  popup->scaleContent = panel->transform();
  popup->backdropButton = outside;
  popup->closeButton = L::TextButton(header, "CloseButton", "X", L::danger, {1, 0.5f}, {-80, 0}, {120, 120});
  popup->contentText = L::Label(panel, "ContentText", "", 56, L::ink, topCentre, {0, -240}, {900, 100});

  GameObject* reward = L::Node(panel, "RewardItem", topCentre, {0, -440}, {480, badgeSide})->gameObject();
  // Measured from the row's left edge: 190 / 2 + 60 puts the centre at 155, so the badge itself
  // begins at 60.
  GameObject* badge = L::Node(reward, "Badge", {0, 0.5f}, {badgeSide / 2 + 60, 0}, {badgeSide, badgeSide})->gameObject();
  popup->rewardIcon = L::RoundedImage(badge, L::woodTone, 48, 10);
  popup->rewardIcon->raycastTarget = false;
  popup->rewardMark = L::Label(badge, "Mark", "", 96, Color::White(), centre, {0, 5}, {badgeSide, badgeSide});
  popup->rewardAmountText = L::Label(reward, "AmountText", "", 72, L::ink, {1, 0.5f}, {-110, 0}, {200, 120});
  popup->rewardItemUi = reward;

  // Centred on the same point as RewardItem, so the two would overlap if shown together; they are
  // alternatives for one slot.
  GameObject* icon = L::Node(panel, "Icon", topCentre, {0, -440}, {badgeSide, badgeSide})->gameObject();
  popup->iconImage = L::RoundedImage(icon, L::woodTone, 48, 10);
  popup->iconImage->raycastTarget = false;
  popup->iconMark = L::Label(icon, "Mark", "", 96, Color::White(), centre, {0, 5}, {badgeSide, badgeSide});

  popup->gemButton = PaymentButton(panel, "GemButton", -170);
  popup->adButton = PaymentButton(panel, "AdButton", 170);

  // The pivot is on the top edge, so the list runs from 810 down to 1380 in a panel 1430 high and
  // leaves 50 at the bottom. A taller list needs a taller panel.
  engine::RectTransform* shop = L::Node(panel, "BoosterShop", topCentre, {0, -810}, {980, 570}, topCentre);
  popup->boosterShopController = BuildShopList(shop->gameObject());
  return popup;
}

}  // namespace content
