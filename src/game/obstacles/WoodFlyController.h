#pragma once
#include <functional>
#include <optional>

#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "engine/util/ObjectPool.h"
#include "game/ui/Singleton.h"

namespace engine {
class Camera;
}

namespace game {

// Where the game screen's wood icon is in the world, asked at the moment a flight starts; nothing
// while the screen shows no icon.
using WoodIconDestination = std::function<std::optional<engine::Vec3>()>;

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
  // Set by the game screen that shows the wood counter.
  WoodIconDestination woodIconDestination;

  // `num` pieces (at most maxWoodPerTime) for a plate that left at `platePosition`; the table lies
  // between `bottomTablePosition` and `topTablePosition`. The burst plays even when `num` is 0.
  void GenWoodFly(int num, const engine::Camera& cam, engine::Vec3 bottomTablePosition, engine::Vec3 topTablePosition,
                  engine::Vec3 platePosition, const WoodIconDestination& iconDestination);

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
