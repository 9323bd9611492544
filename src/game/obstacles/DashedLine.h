#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A dashed line between two points of its object's own space, drawn as a row of short bars: the
// line a saw will cut along.
class DashedLine : public engine::Component {
 public:
  const engine::Sprite* sprite = nullptr;  // a rectangle, stretched into each dash
  float dashLength = 0.22f;
  float gapLength = 0.14f;
  float width = 0.07f;
  engine::Color color{0.2f, 0.12f, 0.06f, 0.75f};
  std::string sortingLayerName = "Default";
  int sortingOrder = 1;

  engine::Vec3 start() const { return start_; }
  engine::Vec3 end() const { return end_; }
  void SetPoints(engine::Vec3 start, engine::Vec3 end);
  // Every dash on this layer and order.
  void SetSorting(const std::string& layer, int order);
  int dashCount() const { return static_cast<int>(dashes_.size()); }

 private:
  void Rebuild();

  engine::Vec3 start_, end_;
  std::vector<engine::Handle<engine::SpriteRenderer>> dashes_;
};

}  // namespace game
