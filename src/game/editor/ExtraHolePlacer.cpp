/*
 * Finds room for extra holes on a built board. A survey turns the board into world-space outlines
 * and circles, the resulting placement object chooses a spot, and the hole is then either moved
 * there or taken out of play. One survey serves a whole pass, so a hole placed during the pass is
 * added to it by hand to keep the next one clear. The survey reads transforms as they are at that
 * moment, so plates, nails and obstacles must already stand where they belong.
 */
#include "game/editor/ExtraHolePlacer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "game/board/LockedHole.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/common/GameConstant.h"
#include "game/obstacles/BombObstacle.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/KeyObstacle.h"
#include "game/obstacles/SawObstacle.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// Position, rotation and scale are all baked into the points, so outlines from differently placed
// objects can be compared directly.
engine::geometry::Path ToWorld(const engine::Transform& t, const engine::geometry::Path& local) {
  engine::geometry::Path world;
  world.reserve(local.size());
  for (Vec2 p : local) world.push_back(t.TransformPoint({p, 0}).xy());
  return world;
}

// How far an object's pictures reach from its centre.
float ReachOf(const GameObject& go) {
  const Vec2 centre = go.transform()->position().xy();
  float reach = 0;
  for (const engine::SpriteRenderer* look : go.GetComponentsInChildren<engine::SpriteRenderer>()) {
    const engine::Transform* t = look->transform();
    const engine::Vec3 scale = t->lossyScale();
    const Vec2 size = look->DrawnSize();
    // Half the longer side stands for the picture's own radius: a 2 by 1 picture at scale 1,
    // centred 3 away from the object, gives 3 + 1 = 4. The abs keeps a mirrored picture, whose
    // scale is negative, from shrinking the reach.
    const float half = 0.5f * std::max(std::abs(size.x * scale.x), std::abs(size.y * scale.y));
    reach = std::max(reach, Vec2::Distance(centre, t->position().xy()) + half);
  }
  return reach;
}

// A hole's recess at scale 1, as wide as a nail.
constexpr float HoleRadius = 0.5f;

// A hole under a LockedHole is part of an extra hole; counting it would make that extra hole an
// obstacle to its own placement.
bool InExtraHole(const GameObject& go) { return go.GetComponentInParent<LockedHole>(true) != nullptr; }

template <class T>
void AddRounds(const char* kind, std::vector<LockedHolePlacement::Round>& out) {
  int n = 0;
  for (T* thing : engine::SceneManager::FindObjectsOfType<T>(false)) {
    ++n;
    out.push_back({std::string(kind) + " " + std::to_string(n), thing->transform()->position().xy(), ReachOf(*thing->gameObject())});
  }
}

}  // namespace

LockedHolePlacement ExtraHolePlacer::Survey(const PlateGameController& board, const GameObject& table) {
  LockedHolePlacement placement;
  placement.tableCentre = table.transform()->position().xy();
  if (const auto* look = table.GetComponent<engine::SpriteRenderer>()) {
    const engine::Vec3 scale = table.transform()->lossyScale();
    placement.tableSize = {look->DrawnSize().x * std::abs(scale.x), look->DrawnSize().y * std::abs(scale.y)};
  }
  for (const auto& holder : board.plateLayers) {
    if (!holder) continue;
    for (const Plate* plate : holder->GetComponentsInChildren<Plate>()) {
      const auto* collider = plate->plateCollider.Get();
      if (!collider) continue;
      LockedHolePlacement::Area area{plate->name(), {}};
      for (const auto& ring : collider->paths()) area.outline.push_back(ToWorld(*plate->transform(), ring));
      placement.plates.push_back(std::move(area));
    }
  }
  if (board.obstacleHolder) {
    int n = 0;
    for (const auto& child : board.obstacleHolder->children()) {
      if (!child->activeInHierarchy() || !child->CompareTag(std::string(GameConstant::Tag::FrozenIce))) continue;
      const auto* look = child->GetComponent<engine::SpriteRenderer>();
      if (!look) continue;
      const Vec2 h = look->DrawnSize() * 0.5f;
      // The corners are laid out in local space and then transformed, so a turned or scaled block
      // keeps its real footprint. A drawn size of 2 by 1 gives x from -1 to 1 and y from -0.5 to
      // 0.5.
      placement.blocks.push_back({"Ice " + std::to_string(++n),
                                  {ToWorld(*child->transform(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}})}});
    }
  }
  for (const Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>(false)) {
    // The x scale alone sets the radius, which takes nails as evenly scaled: at 0.8 it is 0.4.
    placement.taken.push_back({nail->name(), nail->transform()->position().xy(), HoleRadius * nail->transform()->lossyScale().x});
  }
  for (const NailHole* hole : engine::SceneManager::FindObjectsOfType<NailHole>(false)) {
    if (InExtraHole(*hole->gameObject())) continue;
    // A locked hole's key hangs under it but lies elsewhere: the hole reaches as far as its recess.
    placement.taken.push_back({hole->name(), hole->transform()->position().xy(), HoleRadius * hole->transform()->lossyScale().x});
  }
  AddRounds<KeyObstacle>("Key", placement.taken);
  AddRounds<SawObstacle>("Saw", placement.taken);
  AddRounds<BombObstacle>("Bomb", placement.taken);
  AddRounds<Fan>("Fan", placement.taken);
  return placement;
}

bool ExtraHolePlacer::PlaceUnplaced(PlateGameController& board, const GameObject* table) {
  bool placedAll = true;
  std::optional<LockedHolePlacement> around;
  // The iterator is advanced by hand because a hole without a spot is erased inside the loop, and
  // erase already returns the next entry.
  for (auto it = board.lockedHoles.begin(); it != board.lockedHoles.end();) {
    LockedHole* extra = it->Get();
    if (!extra || !extra->placeWhenBuilt) {
      ++it;
      continue;
    }
    std::string why = "the board has no table";
    std::optional<Vec2> spot;
    // Surveyed at the first waiting hole only, so a board with none skips the work. Without a
    // table the survey stays empty and the reason set above is the one logged.
    if (table && !around) around = Survey(board, *table);
    if (around) spot = around->Choose(&why);
    if (!spot) {
      engine::Log::Warning("[Gen] the extra hole has no place: " + why + "; the add-hole booster is off in this level");
      extra->gameObject()->SetActive(false);
      it = board.lockedHoles.erase(it);
      placedAll = false;
      continue;
    }
    extra->transform()->SetPosition({spot->x, spot->y, extra->transform()->position().z});
    // Clearing the flag keeps a later call from moving the hole again.
    extra->placeWhenBuilt = false;
    around->taken.push_back({"an extra hole", *spot, LockedHolePlacement::Radius});
    ++it;
  }
  return placedAll;
}

}  // namespace game
