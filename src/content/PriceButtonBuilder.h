#pragma once
#include <string>

#include "content/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/ui/ShopBuyButton.h"

namespace content {

// What sets one offer's buy button apart; the look (an ad zone, or a price with its currency's badge)
// is the shop's.
struct PriceButtonDef {
  std::string name = "BuyButton";
  engine::Vec2 anchor{1, 0.5f};
  engine::Vec2 position;
  engine::Vec2 size{340, 150};
  engine::Color color = UiLook::primary;
  std::string adText = "<b>Watch ad</b>";
  float adTextSize = 48;
  float adTextWidth = 320;
  std::string pricePrefix;
  float priceTextSize = 52;
  float priceTextWidth = 220;
  float badgeSize = 70;
  float badgeX = -70;  // from the button's right edge
};

game::ShopBuyButton* BuildPriceButton(engine::GameObject* parent, const PriceButtonDef& def);

}  // namespace content
