#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned rectangle in canvas units (reference pixels, origin bottom left, y up).
struct Rect {
  Vec2 min, max;

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

// Places an interface object inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle; the pivot is a fraction of this one. With both anchors equal the size is sizeDelta; with
// them apart, sizeDelta is added to the anchored span. The object's Transform local scale scales the
// rectangle about the pivot and everything below it; its position and rotation are not used.
class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // The pivot's offset from the anchors' reference point, in the parent's units.
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Fills the parent: anchors at the corners, no size change, centred.
  void Stretch();
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The rectangle in the parent's own units before this object's scale.
  Vec2 Size() const;
  // Where the rectangle lies on its canvas, every scale above and on it applied.
  Rect WorldRect() const;
  // The scale of one local unit in canvas units: the product of the local scales up to the canvas.
  Vec2 WorldScale() const;

  // The nearest RectTransform above, or null at the top of an interface tree.
  RectTransform* ParentRect() const;
};

}  // namespace engine
