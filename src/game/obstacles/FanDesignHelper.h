#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Plate;

// The design form of a fan mounted on a plate; its pose is the fan's. While it has a plate it sits on
// the plate's outline, wherever it is dragged. The level generator makes a real fan in its place.
class FanDesignHelper : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> fanSprite;
  engine::Handle<engine::SpriteRenderer> designSprite;  // the editing look
  engine::Handle<engine::Collider2D> selectBox;
  engine::Handle<Plate> parentPlate;
  bool isDesign = true;

  void SetPlate(Plate* plate);
  // The selection box is on exactly while designing.
  void SetIsDesign(bool design);

  // The point of the plate's outline nearest to `world`; `world` itself without a plate or outline.
  engine::Vec2 SnapPoint(engine::Vec2 world) const;

 protected:
  void LateUpdate() override;
};

}  // namespace game
