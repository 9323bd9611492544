#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/geometry/Path.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

// How the world renderer paints a sprite's outline: a flat fill; tinted procedural wood grain with a
// cast shadow; a domed metal head with a cross slot; a round recess; a raised panel with a soft glow;
// a metal head held by a red collar, with a hex socket.
enum class SpriteMaterial { Plain, Wood, Metal, Hole, Table, Lock };

// The wood material's settings: how light the grain reads over the tint, and how far the sprite stands
// off what lies beneath and how soft its shadow's rim is there, in world units.
struct WoodLook {
  float lightness = 0.7f;
  float shadowOffset = 0.068f;
  float shadowSoftness = 0.038f;

  bool operator==(const WoodLook&) const = default;
};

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
  // Read by the wood material only.
  WoodLook wood;
  // Height above what lies beneath, in world units: a raised sprite casts a longer shadow.
  float elevation = 0;
  // For a sprite raised by moving its object off its parent's origin (a lifted screw head): that offset
  // counts as height too, and the shadow stays on the board beneath the parent.
  bool liftedFromParent = false;
  // When set, the outline drawn in place of the sprite's own (local units, even-odd): a piece sawn
  // off a plate draws its own part of the plate's sprite.
  geometry::Paths outline;
  // When set, the wood grain is laid out from this name and the sprite's own outline, so pieces of
  // one plate that share it keep the plate's grain across the cut.
  std::string grainSeed;

  // The size it is drawn at before the object's scale: `size` when sliced or tiled, else the sprite's
  // natural size (zero without a sprite).
  Vec2 DrawnSize() const;
};

}  // namespace engine
