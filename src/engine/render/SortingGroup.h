#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Keeps an object and its children drawn together in one drawing layer, as one unit in the order.
class SortingGroup : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace engine
