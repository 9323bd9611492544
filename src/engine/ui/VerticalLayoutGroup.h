#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
