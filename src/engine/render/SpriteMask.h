#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

struct Sprite;

// Cuts a hole in sprites of a chosen drawing-layer range: what lies under the mask's shape is not
// drawn for those sprites, so what lies beneath them shows through.
class SpriteMask : public Component {
 public:
  const Sprite* sprite = nullptr;  // none: a unit circle
  bool isCustomRangeActive = false;
  std::string frontSortingLayer = "Default";
  int frontSortingOrder = 0;
  std::string backSortingLayer = "Default";
  int backSortingOrder = 0;
};

}  // namespace engine
