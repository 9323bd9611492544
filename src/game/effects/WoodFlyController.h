#pragma once
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "engine/core/ObjectPool.h"
#include "game/common/Singleton.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// Shows the wood a plate paid as it leaves: a burst where it left the view, then up to five pieces
// of wood flying out beside the table and on to the wood counter. Only a show: the wood itself is
// credited when the level is won.
class WoodFlyController : public Singleton<WoodFlyController> {
 public:
  static constexpr int maxWoodPerTime = 5;
  // The horizontal lines the pieces head for lie this far beyond the table's top and bottom.
  static constexpr float EdgeLineMargin = 0.5f;
  // With no icon the pieces head for the view's top-left corner, where the counter sits; a
  // fraction of the screen from that corner.
  static constexpr engine::Vec2 FallbackIconScreenFraction{0.12f, 0.06f};
  static constexpr const char* PoolName = "WoodFly";

  engine::Prefab woodTemplate;  // an object with a WoodFly
  float randomRange = 0.5f;     // half-size of the scatter square around the first stop
  // The level screen's wood icon, which the level screen hands over when it starts.
  engine::Handle<engine::RectTransform> woodIcon;

  // `num` pieces (at most maxWoodPerTime) for a plate that left at `platePosition`; the table lies
  // between `bottomTablePosition` and `topTablePosition`. The burst plays even when `num` is 0.
  void GenWoodFly(int num, const engine::Camera& cam, engine::Vec3 bottomTablePosition, engine::Vec3 topTablePosition,
                  engine::Vec3 platePosition);
  // Where the pieces end: the wood icon's centre on screen seen through `cam`, or, with no icon shown,
  // the corner where the counter sits.
  engine::Vec3 Destination(const engine::Camera& cam) const;

  // The crossing of the infinite lines through A1-A2 and B1-B2; none when they are parallel, or as
  // good as parallel for float arithmetic.
  static std::optional<engine::Vec2> FindIntersection(engine::Vec2 A1, engine::Vec2 A2, engine::Vec2 B1, engine::Vec2 B2);
  // Both coordinates uniform in [-randomRange, randomRange].
  engine::Vec2 GetRandomInRect() const;

  const engine::ObjectPool& pool() const { return pool_; }

 private:
  engine::ObjectPool pool_;
};

}  // namespace game
