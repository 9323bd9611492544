/*
 * Sizes and places a hole's sprite mask, confines its cut to one sorting layer, and reports
 * whether the hole's trigger detector is colliding.
 */
#include "game/board/PlateHoleMask.h"

#include "engine/core/Transform.h"

namespace game {

void PlateHoleMask::Init(engine::Vec3 localPosition, float radius) {
  const float diameter = 2 * radius;
  transform()->SetLocalScale({diameter, diameter, diameter});
  transform()->SetLocalPosition(localPosition);
}

void PlateHoleMask::SetSortingLayer(const std::string& layerName) {
  if (!spriteMask) return;
  // The front and back settings below take effect only with the custom range on.
  spriteMask->isCustomRangeActive = true;
  spriteMask->frontSortingLayer = layerName;
  spriteMask->frontSortingOrder = 10;
  spriteMask->backSortingLayer = layerName;
  spriteMask->backSortingOrder = -1;
}

bool PlateHoleMask::IsHasNailNow() { return getTriggering && getTriggering->IsColliding(); }

}  // namespace game
