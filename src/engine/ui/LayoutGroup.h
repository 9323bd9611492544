#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Places the active children of its object one after another along an axis, with padding around them
// and spacing between them. Along the axis each child keeps its preferred size (LayoutElement or its
// own rectangle); across it a child is stretched to the inner size when the group controls that axis,
// else aligned. The canvas runs the groups top down before each draw and each raycast.
class LayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  Padding padding;
  float spacing = 0;
  // Where the children sit when they leave room: along the axis as a block, across it each on its own.
  HorizontalAlign childAlignmentX = HorizontalAlign::Left;
  VerticalAlign childAlignmentY = VerticalAlign::Top;
  // Across the axis, stretch each child to the inner size.
  bool controlCrossSize = false;
  // Along the axis, grow or shrink the group's own rectangle to hold its children (content of a
  // scroll view).
  bool fitToChildren = false;

  void ApplyLayout();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
};

}  // namespace engine
