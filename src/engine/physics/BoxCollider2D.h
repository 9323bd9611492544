#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset.
class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
