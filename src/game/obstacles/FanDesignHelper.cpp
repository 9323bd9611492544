/*
 * Keeps a fan being designed on its plate's outline. Each LateUpdate passes the present position
 * through SnapPoint, which tests every edge of the plate's collider, moves the fan to the nearest
 * point found, and then matches its sprites to the plate's sorting. Without a plate the fan stays
 * where it is put.
 */
#include "game/obstacles/FanDesignHelper.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Plate.h"

namespace game {
namespace {

engine::Vec2 ClosestOnSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float length = ab.SqrLength();
  // Two equal corners have no direction to project on, and dividing by zero would spoil t.
  if (length <= 0) return a;
  float t = engine::Vec2::Dot(p - a, ab) / length;
  // Holds the result between the ends: for a (0, 0), b (4, 0) and p (5, 3), t is 20 / 16 = 1.25,
  // cut to 1, which gives b.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + ab * t;
}

}  // namespace

void FanDesignHelper::SetPlate(Plate* plate) { parentPlate = plate; }

void FanDesignHelper::SetIsDesign(bool design) {
  isDesign = design;
  if (selectBox) selectBox->SetEnabled(design);
}

// Along the edges, not the area: a fan dragged inside its plate comes back to the edge too.
engine::Vec2 FanDesignHelper::SnapPoint(engine::Vec2 world) const {
  const Plate* plate = parentPlate.Get();
  const engine::PolygonCollider2D* outline = plate ? plate->plateCollider.Get() : nullptr;
  if (!outline) return world;
  const engine::Transform* frame = outline->transform();
  engine::Vec2 best = world;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& path : outline->paths()) {
    for (size_t i = 0; i < path.size(); ++i) {
      const engine::Vec2 offset = outline->offset();
      // Corners are stored in the collider's own space, so they are shifted by its offset and
      // taken to world space before distances are compared.
      const engine::Vec2 a = frame->TransformPoint(engine::Vec3(path[i] + offset, 0)).xy();
      // The modulo joins the last corner to the first and closes the outline.
      const engine::Vec2 b = frame->TransformPoint(engine::Vec3(path[(i + 1) % path.size()] + offset, 0)).xy();
      const engine::Vec2 q = ClosestOnSegment(world, a, b);
      const float d = (q - world).SqrLength();
      // Squared distances order the same as plain ones; on a tie the earlier edge wins.
      if (d < bestDistance) {
        bestDistance = d;
        best = q;
      }
    }
  }
  return best;
}

void FanDesignHelper::LateUpdate() {
  Plate* plate = parentPlate.Get();
  if (!plate) return;
  const engine::Vec2 at = SnapPoint(transform()->position().xy());
  transform()->SetPosition({at.x, at.y, 0});
  if (!plate->mainRenderer) return;
  if (fanSprite) {
    fanSprite->sortingLayerName = plate->mainRenderer->sortingLayerName;
    // One step above the plate, so the fan is drawn over it; the editing look shares that order.
    fanSprite->sortingOrder = plate->mainRenderer->sortingOrder + 1;
    if (designSprite) {
      designSprite->sortingLayerName = fanSprite->sortingLayerName;
      designSprite->sortingOrder = fanSprite->sortingOrder;
    }
  }
}

}  // namespace game
