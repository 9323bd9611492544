#pragma once
#include "game/economy/ShopTabItemData.h"
#include "game/economy/ShopType.h"

namespace game {

// The shop catalogue: one list of rows per tab.
struct ShopData {
  ShopTabItemData specialOfferShopDatas;
  ShopTabItemData undoBoosterShopDatas;
  ShopTabItemData holeBoosterShopDatas;
  ShopTabItemData skipBoosterShopDatas;
  ShopTabItemData removeScrewShopDatas;
  ShopTabItemData gemShopDatas;

  // The tab of a shop type; null for None and unknown types.
  const ShopTabItemData* GetTabShopData(ShopType type) const;

  bool operator==(const ShopData&) const = default;
};

}  // namespace game
