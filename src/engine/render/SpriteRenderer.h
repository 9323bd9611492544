#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

// How the world renderer paints a sprite's outline. Lock marks a screw head that cannot be lifted.
enum class SpriteMaterial { Plain, Wood, Metal, Hole, Table, Lock };

// Draws a sprite of the shape catalogue at its object's pose. In sliced mode `size` is the drawn size
// in world units (corners keep their size, the middle stretches); in simple mode the sprite's natural
// size times the object's scale.
class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{1, 1};
  Color color = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
  SpriteMaterial material = SpriteMaterial::Plain;
  // Height above what lies beneath, in world units: a raised sprite casts a longer shadow.
  float elevation = 0;
  // For a sprite raised by moving its object off its parent's origin (a lifted screw head): that offset
  // counts as height too, and the shadow stays on the board beneath the parent.
  bool liftedFromParent = false;

  // The size it is drawn at before the object's scale: `size` when sliced or tiled, else the sprite's
  // natural size (zero without a sprite).
  Vec2 DrawnSize() const;
};

}  // namespace engine
