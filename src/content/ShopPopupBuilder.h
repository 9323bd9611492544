#pragma once

namespace engine {
class GameObject;
}

namespace game {
class PopupPromptGem;
class PopupShop;
class ShopBuyButton;
class ShopTabController;
}  // namespace game

namespace content {

// The shop, full screen and hidden: a tab per page ("OfferTab" ... "GemTab") over a sideways pager of
// pages ("OfferPage" ... "GemPage"), each a vertical list of rows "Row1", "Row2" ... with their
// "BuyButton"; "CloseButton" leaves it.
game::PopupShop* BuildShop(engine::GameObject* parent);
// The gem prompt: the gem rows in a dialog, with a "CloseButton".
game::PopupPromptGem* BuildPromptGem(engine::GameObject* parent);
// The shop's parts for other popups: a vertical list of shop rows filling `parent`, and a buy button
// (300 x 140, its zones "FreeZone", "AdsZone", "CurrencyZone" with "PriceText").
game::ShopTabController* BuildShopList(engine::GameObject* parent);
game::ShopBuyButton* BuildShopBuyButton(engine::GameObject* parent);

}  // namespace content
