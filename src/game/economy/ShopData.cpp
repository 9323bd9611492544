/*
 * Maps a shop type to a tab of the catalogue. The pointer leads into this ShopData and is valid
 * only as long as that object lives.
 */
#include "game/economy/ShopData.h"

namespace game {

const ShopTabItemData* ShopData::GetTabShopData(ShopType type) const {
  switch (type) {
    case ShopType::Offer: return &specialOfferShopDatas;
    case ShopType::Undo: return &undoBoosterShopDatas;
    case ShopType::Hole: return &holeBoosterShopDatas;
    case ShopType::Skip: return &skipBoosterShopDatas;
    case ShopType::Gem: return &gemShopDatas;
    case ShopType::RemoveScrews: return &removeScrewShopDatas;
    default: return nullptr;
  }
}

}  // namespace game
