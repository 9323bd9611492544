/*
 * Builds a buy button that can show either an ad caption or a price with a currency badge. Both
 * faces are made as full-size zones over each other, and the ShopBuyButton gets a pointer to each
 * so that it can switch between them.
 */
#include "content/PriceButtonBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/CurrencyCostItemUI.h"

namespace content {

using engine::Color;
using engine::GameObject;
using L = UiLook;

game::ShopBuyButton* BuildPriceButton(GameObject* parent, const PriceButtonDef& def) {
  constexpr engine::Vec2 centre{0.5f, 0.5f};
  GameObject* go = L::Node(parent, def.name, def.anchor, def.position, def.size)->gameObject();
  L::RoundedImage(go, def.color, L::buttonRadius, L::edge);
  auto* buy = go->AddComponent<game::ShopBuyButton>();
  buy->buttonComponent = go->AddComponent<engine::Button>();
  go->AddComponent<game::ButtonSound>();
  GameObject* ads = L::Fill(go, "AdsZone")->gameObject();
  L::Label(ads, "Text", def.adText, def.adTextSize, Color::White(), centre, {0, 6}, {def.adTextWidth, 120})
      ->shadowOffset = {0, 3};
  buy->adsZone = ads;
  GameObject* price = L::Fill(go, "CurrencyZone")->gameObject();
  buy->currencyZone = price;
  GameObject* costObject = L::Fill(price, "Cost")->gameObject();
  auto* cost = costObject->AddComponent<game::CurrencyCostItemUI>();
  cost->prefix = def.pricePrefix;
  // Badge corners and mark scale with its side: the default 70 gives a radius of 18.2 and a mark
  // of 39.2.
  const float badge = def.badgeSize;
  GameObject* icon = L::Node(costObject, "Icon", {1, 0.5f}, {def.badgeX, 4}, {badge, badge})->gameObject();
  cost->icon = L::RoundedImage(icon, L::woodTone, badge * 0.26f, 5);
  // Taps on the badge have to reach the button beneath.
  cost->icon->raycastTarget = false;
  cost->iconMark = L::Label(icon, "Mark", "", badge * 0.56f, Color::White(), centre, {0, 3}, {badge, badge});
  // Shifted 40 left of centre to leave room for the badge at the right edge; a larger badge or a
  // longer price needs badgeX and priceTextWidth adjusted together.
  cost->priceText = L::Label(costObject, "PriceText", "", def.priceTextSize, Color::White(), centre, {-40, 6},
                             {def.priceTextWidth, 120});
  cost->priceText->shadowOffset = {0, 3};
  buy->priceItemUi = cost;
  return buy;
}

}  // namespace content
