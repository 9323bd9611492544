#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteMask.h"
#include "game/board/GetTriggering.h"

namespace game {

// The visible hole in a plate: a child of the plate whose mask cuts the plate's sprite.
class PlateHoleMask : public engine::Component {
 public:
  engine::Handle<engine::SpriteMask> spriteMask;
  engine::Handle<GetTriggering> getTriggering;

  // The mask is a unit circle, so the scale is the hole's diameter.
  void Init(engine::Vec3 localPosition, float radius);
  // Cuts only the sprites of its own plate's drawing layer.
  void SetSortingLayer(const std::string& layerName);
  bool IsHasNailNow();
};

}  // namespace game
