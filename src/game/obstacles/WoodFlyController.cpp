/*
 * Plays the show for a plate that has left: a burst at the edge of the view, then pieces of wood
 * flying by way of a point beyond the table to the counter. GenWoodFly finds that point by
 * crossing the line from the table's centre through the exit with the two edge lines. The pieces
 * come from a pool, and each goes back to it through the callback given with its flight.
 */
#include "game/obstacles/WoodFlyController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/obstacles/WoodFly.h"
#include "game/ui/ParticleController.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// The plate's place pulled into the camera's view: where the player saw it go.
Vec2 ExitPoint(const engine::Camera& cam, Vec3 platePosition) {
  const Vec3 centre = cam.transform()->position();
  // An orthographic size is half the view's height. With size 10, aspect 0.5 and the camera at the
  // origin, a plate at (7, -14) is pulled to (5, -10).
  const float halfHeight = cam.orthographicSize;
  const float halfWidth = halfHeight * cam.aspect();
  return {std::clamp(platePosition.x, centre.x - halfWidth, centre.x + halfWidth),
          std::clamp(platePosition.y, centre.y - halfHeight, centre.y + halfHeight)};
}

Vec3 IconPosition(const engine::Camera& cam, const WoodIconDestination& woodIconDestination) {
  std::optional<Vec3> icon = woodIconDestination ? woodIconDestination() : std::nullopt;
  if (!icon) {
    // The fraction scales each axis by itself: a 1000 by 2000 screen gives the point (120, 120).
    icon = cam.ScreenToWorldPoint(Vec2::Scale(engine::Camera::ScreenSize(), WoodFlyController::FallbackIconScreenFraction));
  }
  // Only x and y make the trip through screen space; z is taken straight from the icon's position.
  return Vec3(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(*icon)).xy(), icon->z);
}

}  // namespace

std::optional<Vec2> WoodFlyController::FindIntersection(Vec2 A1, Vec2 A2, Vec2 B1, Vec2 B2) {
  // Each line is written as a*x + b*y = c and the pair is solved by determinants. For (0, 0)-(2,
  // 4) against the level line y = 5.5 from x -100 to 100, det is -800 and the crossing is (-2200 /
  // -800, -4400 / -800) = (2.75, 5.5).
  const float a1 = A2.y - A1.y;
  const float b1 = A1.x - A2.x;
  const float c1 = a1 * A1.x + b1 * A1.y;
  const float a2 = B2.y - B1.y;
  const float b2 = B1.x - B2.x;
  const float c2 = a2 * B1.x + b2 * B1.y;
  const float det = a1 * b2 - a2 * b1;
  // Only a determinant that is zero, or within a few of the tiniest floats of it, means parallel.
  const float tolerance = std::max(1e-6f * std::fabs(det), 8 * std::numeric_limits<float>::denorm_min());
  if (std::fabs(det) < tolerance) return std::nullopt;
  return Vec2{(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

Vec2 WoodFlyController::GetRandomInRect() const {
  const float x = engine::Random::Range(-randomRange, randomRange);
  const float y = engine::Random::Range(-randomRange, randomRange);
  return {x, y};
}

void WoodFlyController::GenWoodFly(int num, const engine::Camera& cam, Vec3 bottomTablePosition, Vec3 topTablePosition,
                                   Vec3 platePosition, const WoodIconDestination& iconDestination) {
  const Vec2 middle{(bottomTablePosition.x + topTablePosition.x) / 2, (bottomTablePosition.y + topTablePosition.y) / 2};
  const Vec2 exit = ExitPoint(cam, platePosition);

  // The pieces head out beyond the table edge on the plate's side of the table's centre.
  const float topLine = topTablePosition.y + EdgeLineMargin;
  const float bottomLine = bottomTablePosition.y - EdgeLineMargin;
  // The lines are treated as infinite, so the ends at -100 and 100 only give the direction and do
  // not limit the crossing.
  const std::optional<Vec2> onTop = FindIntersection(middle, exit, {-100, topLine}, {100, topLine});
  const std::optional<Vec2> onBottom = FindIntersection(middle, exit, {-100, bottomLine}, {100, bottomLine});
  // Keeps its default when the plate left exactly level with the table's centre, since neither
  // edge line is then crossed.
  Vec2 target;
  if (onTop && onBottom) {
    // For a centre at (0, 0), edge lines at 5.5 and -5.5 and an exit at (2, 4), the top crossing
    // (2.75, 5.5) is about 1.7 away and the bottom one about 10.6, so the top wins. A tie goes to
    // the bottom.
    target = Vec2::Distance(*onTop, exit) < Vec2::Distance(*onBottom, exit) ? *onTop : *onBottom;
  } else if (onTop || onBottom) {
    target = onTop ? *onTop : *onBottom;
  }

  if (ParticleController* particles = ParticleController::Instance()) {
    // The burst points up; one at the bottom turns to point down.
    particles->PlayParticle(ParticleType::Plate_Complete, Vec3(exit, 0), {0, 0, exit.y < 0 ? 180.0f : 0.0f});
  }
  const Vec3 destination = IconPosition(cam, iconDestination);
  if (num <= 0) return;

  // The template is registered on the first flight that has pieces, so it may be set at any time
  // before that.
  if (!pool_.IsRegistered(PoolName)) {
    if (!woodTemplate) {
      engine::Log::Error("WoodFlyController: no wood template");
      return;
    }
    pool_.Register(PoolName, woodTemplate);
  }
  const engine::Handle<WoodFlyController> self(this);
  for (int i = 0; i < std::min(num, maxWoodPerTime); ++i) {
    engine::GameObject* piece = pool_.Spawn(PoolName, gameObject(), Vec3(exit, 0));
    if (!piece) return;
    auto* fly = piece->GetComponent<WoodFly>();
    if (!fly) {
      engine::Log::Error("WoodFlyController: the wood template has no WoodFly");
      // The piece goes back to the pool, and the loop ends because the others would come from the
      // same template.
      pool_.Despawn(piece);
      return;
    }
    const engine::Handle<engine::GameObject> handle(piece);
    // Handles are captured instead of pointers: if the controller or the piece is gone by then,
    // the callback does nothing.
    fly->FlyTo(target + GetRandomInRect(), destination, [self, handle] {
      if (self && handle) self->pool_.Despawn(handle.Get());
    });
  }
}

}  // namespace game
