#pragma once
#include "engine/core/Component.h"

namespace engine {

// What a child tells the layout group above it: the size it wants along each axis (negative: its
// own rectangle's size), or that the group should leave it alone.
class LayoutElement final : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

}  // namespace engine
