#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BombObstacle;
class Plate;

// The holder of a bomb carried by a plate; its pose is the bomb's. While the level is designed it
// shows an editing look and can be picked by its selection box; built into a board it holds the
// playable bomb.
class BombDesignHelper : public engine::Component {
 public:
  // While designing, the look follows the carrier this often.
  static constexpr float RefreshSeconds = 1.0f;
  // The colour patch draws this many steps above its carrier, over the carrier's punched holes, and
  // the bomb's own sprites above the patch.
  static constexpr int PatchOrderAboveCarrier = 11;

  engine::Handle<engine::Collider2D> selectionBox;
  engine::Handle<engine::SpriteRenderer> exposeEditorSprite;
  engine::Handle<engine::GameObject> bombDesign;  // the editing look
  engine::Handle<BombObstacle> bombReal;
  std::vector<engine::Handle<engine::SpriteRenderer>> bombSprite;
  // Drawn just behind the bomb in the carrier's colour.
  engine::Handle<engine::SpriteRenderer> tempPlateSprite;
  bool isDesign = true;
  engine::Handle<Plate> parentPlate;
  float lastUpdate = 0;

  // The bomb rides on `plate` from now on, and never goes off on it (nor on any earlier carrier).
  void SetPlate(Plate* plate);
  void SetIsDesign(bool design);
  // The patch takes the carrier's colour; patch, bomb and spark its drawing layer; the bomb's collider
  // its physics layer.
  void UpdateColorAndLayer();

 protected:
  void Update() override;
};

}  // namespace game
