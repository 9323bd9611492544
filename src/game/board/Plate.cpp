/*
 * Runs a plate's life on the board: its layer, its polygon shape, the holes in it and its end by a
 * bomb. The plate keeps no list of its nails; code that needs them walks the hole masks and asks
 * each mask's sensor. CheckNail pairs a mask, which cuts the picture, with a hole in the collider
 * at the same point. The board is told through AddIgnorePlate at start and through RemovePlate
 * after a bomb.
 */
#include "game/board/Plate.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tweens.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Sprite.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"
#include "game/board/GetTriggeringOld.h"
#include "game/board/MeshToPolygon.h"
#include "game/board/Nail.h"
#include "game/board/PlateGameController.h"
#include "game/board/PlateHoleMask.h"
#include "game/board/PolygonColliderOptimizer.h"
#include "game/board/PunchHoleInCollider.h"
#include "game/common/BoardLayers.h"
#include "game/common/GameConstant.h"

namespace game {

void Plate::Start() {
  ResetZPosition();
  mBody = GetComponent<engine::Rigidbody2D>();
  CheckIgnoreThisPlate();
}

void Plate::CheckIgnoreThisPlate() {
  PlateGameController* board = PlateGameController::Instance();
  if (!board) return;
  for (const auto& mask : HoleMasks()) {
    for (const Nail* nail : NailsSensedIn(mask.Get())) {
      if (nail->isUnRemoveable) {
        board->AddIgnorePlate(this);
        // The break leaves only this mask's nails; another mask may report the plate again, which
        // AddIgnorePlate filters out.
        break;
      }
    }
  }
}

// The masks are looked up once they exist; a plate in its design form has none yet.
const std::vector<engine::Handle<PlateHoleMask>>& Plate::HoleMasks() {
  // The list is filled at first need and kept until ResetHole clears it. While it is empty each
  // call searches again, inactive masks included.
  if (allHole.empty()) {
    for (PlateHoleMask* mask : gameObject()->GetComponentsInChildren<PlateHoleMask>(true)) allHole.emplace_back(mask);
  }
  return allHole;
}

std::vector<Nail*> Plate::NailsSensedIn(PlateHoleMask* mask) {
  std::vector<Nail*> nails;
  GetTriggering* sensor = mask ? mask->getTriggering.Get() : nullptr;
  if (!sensor) return nails;
  sensor->ForceUpdate();
  for (const auto& sensed : sensor->stayingCollider) {
    if (Nail* nail = sensed ? sensed->GetComponent<Nail>() : nullptr) nails.push_back(nail);
  }
  return nails;
}

void Plate::SetLayer(int newLayer) {
  layer = newLayer;
  const LayerData& data = GameConstant::GetLayer(newLayer);
  // One name from the layer data serves as both physics layer and sorting layer, so a plate
  // collides and draws on the same level.
  const int physicsLayer = engine::PhysicsLayers::NameToLayer(data.sortingLayer);
  const int obstacleLayer = engine::PhysicsLayers::NameToLayer(GameConstant::ObstacleLayerName);
  gameObject()->SetLayer(physicsLayer);
  for (const auto& child : gameObject()->children()) {
    if (child->layer() != obstacleLayer) child->SetLayer(physicsLayer);
  }

  spriteSortingLayer = data.sortingLayer;
  if (mainRenderer) {
    mainRenderer->sortingLayerName = spriteSortingLayer;
    mainRenderer->wood = BoardLayers::PlateWood(newLayer);
  }
  if (sortingGroup) sortingGroup->sortingLayerName = spriteSortingLayer;
  for (PlateHoleMask* mask : gameObject()->GetComponentsInChildren<PlateHoleMask>(true)) {
    mask->SetSortingLayer(spriteSortingLayer);
  }
}

void Plate::GenerateCollider() {
  const engine::Sprite* sprite = mainRenderer ? mainRenderer->sprite : nullptr;
  if (!sprite || !plateCollider || sprite->textureWidth <= 0 || sprite->textureHeight <= 0) {
    engine::Log::Warning("Plate '" + name() + "' has no sprite or collider to build its shape from");
    return;
  }
  // The drawn size over the sprite's natural size.
  const engine::Vec2 scale{sprite->pixelsPerUnit / static_cast<float>(sprite->textureWidth) * mainRenderer->size.x,
                           sprite->pixelsPerUnit / static_cast<float>(sprite->textureHeight) * mainRenderer->size.y};
  // With 100 pixels per unit, a texture 200 wide and a drawn width of 4, the natural width is 2
  // and the x scale is 100 / 200 * 4 = 2.
  MeshToPolygon::Start(plateCollider.Get(), sprite, scale);
}

void Plate::ActiveRigidBody(bool isEnable) {
  engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
  if (isEnable) {
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
    mBody = body;
  } else if (body) {
    // Removed at once rather than at the end of the frame, so that enabling again straight after
    // finds no body and adds a new one.
    engine::Object::DestroyImmediate(body);
  }
}

void Plate::ActiveCollider(bool isEnable) {
  if (plateCollider) plateCollider->SetEnabled(isEnable);
}

void Plate::ResetZPosition() {
  engine::Vec3 p = transform()->position();
  p.z = 0;
  transform()->SetPosition(p);
}

void Plate::OnHasError() {
  if (!mainRenderer || !mainRenderer->sprite || !errorSprite) return;
  errorSprite->sprite = mainRenderer->sprite;
  errorSprite->size = mainRenderer->size;
  errorSprite->drawMode = mainRenderer->drawMode;
  errorSprite->sortingLayerName = mainRenderer->sortingLayerName;
  errorSprite->sortingOrder = mainRenderer->sortingOrder + 1;
  errorSprite->gameObject()->SetActive(true);
}

void Plate::HideError() {
  if (errorSprite) errorSprite->gameObject()->SetActive(false);
}

void Plate::OnUndo() {
  if (cloneObj) engine::Object::Destroy(cloneObj.Get());
}

std::vector<Nail*> Plate::NailsThrough() {
  std::vector<Nail*> all;
  for (const auto& mask : HoleMasks()) {
    const std::vector<Nail*> nails = NailsSensedIn(mask.Get());
    all.insert(all.end(), nails.begin(), nails.end());
  }
  return all;
}

void Plate::DestroyByBomb(engine::Vec3 bombPosition) {
  // The nails go first, while the plate is still active and its hole sensors can find them.
  // NailsSensedIn returns a list of its own, so nails leaving a sensor do not upset the walk.
  for (const auto& mask : HoleMasks()) {
    const std::vector<Nail*> nails = NailsSensedIn(mask.Get());
    for (auto it = nails.rbegin(); it != nails.rend(); ++it) (*it)->DestroyByBomb(bombPosition);
  }

  // The copy is only a picture: the plate's sprite with its punched holes, on a body without a shape.
  engine::Transform* parent = transform()->parent();
  const engine::SpriteRenderer* look = mainRenderer.Get();
  engine::GameObject* copy = engine::GameObject::Instantiate(
      name() + " Debris",
      [&](engine::GameObject& go) {
        go.SetLayer(gameObject()->layer());
        // The same local pose under the same parent puts the copy exactly over the plate. It gets
        // no Plate component and no collider, so a basket cannot catch it as a plate.
        go.transform()->SetLocalPosition(transform()->localPosition());
        go.transform()->SetLocalRotation(transform()->localRotation());
        go.transform()->SetLocalScale(transform()->localScale());
        if (look) {
          auto* picture = go.AddComponent<engine::SpriteRenderer>();
          picture->sprite = look->sprite;
          picture->drawMode = look->drawMode;
          picture->size = look->size;
          picture->color = look->color;
          picture->material = look->material;
          picture->wood = look->wood;
          picture->elevation = look->elevation;
          picture->sortingLayerName = look->sortingLayerName;
          picture->sortingOrder = look->sortingOrder;
        }
        auto* group = go.AddComponent<engine::SortingGroup>();
        group->sortingLayerName = spriteSortingLayer;
        group->sortingOrder = sortingGroup ? sortingGroup->sortingOrder : 0;
        go.AddComponent<engine::Rigidbody2D>();
      },
      parent ? parent->gameObject() : nullptr);
  // HoleMasks filled allHole at the top of this method. Without these masks the debris would show
  // the plate uncut.
  for (const auto& mask : allHole) {
    const engine::SpriteMask* cut = mask && mask->spriteMask ? mask->spriteMask.Get() : nullptr;
    if (!cut) continue;
    engine::GameObject* hole = engine::GameObject::Create("Hole", copy);
    hole->transform()->SetLocalPosition(mask->transform()->localPosition());
    hole->transform()->SetLocalScale(mask->transform()->localScale());
    auto* copied = hole->AddComponent<engine::SpriteMask>();
    copied->sprite = cut->sprite;
    copied->isCustomRangeActive = cut->isCustomRangeActive;
    copied->frontSortingLayer = cut->frontSortingLayer;
    copied->frontSortingOrder = cut->frontSortingOrder;
    copied->backSortingLayer = cut->backSortingLayer;
    copied->backSortingOrder = cut->backSortingOrder;
  }
  const engine::Vec3 at = copy->transform()->position();
  const engine::Vec2 toBomb = bombPosition.xy() - at.xy();
  const float distance = toBomb.Length();
  // For a bomb at (0, 0) and a plate at (3, 4), toBomb is (-3, -4), its length is 5 and the result
  // is (3, 4): straight away from the bomb at DebrisSpeed. A plate right on the bomb has no
  // direction, so it gets no push instead of a division by zero.
  const engine::Vec2 away = distance < 1e-5f ? engine::Vec2{} : toBomb / distance * -DebrisSpeed;
  auto* body = copy->GetComponent<engine::Rigidbody2D>();
  body->SetVelocity(away);
  // A body without a shape has no inertia for a torque to act on, so it is given the spin itself.
  body->SetAngularVelocity(DebrisSpinDegrees);
  cloneObj = copy;
  const engine::Handle<engine::GameObject> debris(copy);
  // OnUndo may destroy the copy before the delay is over; the link ends the call with it, and the
  // handle is tested besides.
  engine::Tweens::DelayedCall(DebrisHideSeconds, [debris] {
    if (debris) debris->SetActive(false);
  }).SetLink(copy);

  gameObject()->SetActive(false);
  // The plate is already switched off, hence the false. Removing it pays its wood and may win the
  // level.
  if (PlateGameController* board = PlateGameController::Instance()) board->RemovePlate(this, false);
}

const engine::geometry::Path& Plate::GetBiggestPart() {
  // Taken at the first call and kept, so later holes are clipped from the same outline rather than
  // from one that earlier holes have cut. plateCollider must be set by then.
  if (!biggestPart) biggestPart = PunchHoleInCollider::GetBiggestPath(plateCollider.Get());
  return *biggestPart;
}

void Plate::DoReset() {
  GenerateCollider();
  ResetHole();
}

void Plate::ResetHole() {
  for (PlateHoleMask* mask : gameObject()->GetComponentsInChildren<PlateHoleMask>(true)) {
    engine::Object::DestroyImmediate(mask->gameObject());
  }
  // Dropping the handles makes HoleMasks look again once new holes exist.
  allHole.clear();
}

PlateHoleMask* Plate::CreateMask(engine::Vec3 localPosition, float radius) {
  PD_ASSERT(holeMaskPrefab);
  engine::GameObject* object = holeMaskPrefab(gameObject());
  PlateHoleMask* mask = object->GetComponent<PlateHoleMask>();
  PD_ASSERT(mask);
  mask->Init(localPosition, radius);
  mask->SetSortingLayer(spriteSortingLayer);
  return mask;
}

void Plate::CheckNail(bool optimizeCollider, double tolerance) {
  const GetTriggeringOld* sensor = GetComponent<GetTriggeringOld>();
  if (!sensor || !plateCollider) return;
  const auto nails = sensor->stayingCollider;
  for (const auto& nail : nails) {
    if (!nail) continue;
    const float radius = 0.5f * nail->transform()->localScale().x;
    // The mask starts at the plate's origin, is moved to the nail in world space and is then read
    // back, which turns the nail's position into the plate's own space. With an unrotated plate of
    // scale 1 at (2, 1) and a nail at (3, 1), local is (1, 0). The second Init gives the mask that
    // position, and the collider is cut there too.
    PlateHoleMask* mask = CreateMask({}, radius);
    mask->transform()->SetPosition(nail->transform()->position());
    const engine::Vec3 local = mask->transform()->localPosition();
    mask->Init(local, radius);
    PunchHoleInCollider::CreateHole(plateCollider.Get(), GetBiggestPart(), local.xy(), radius, optimizeCollider, tolerance);
  }
}

void Plate::ForceUpdateTolerance(double tolerance) {
  if (auto* optimizer = GetComponent<PolygonColliderOptimizer>()) optimizer->ForceUpdateTolerance(tolerance);
}

}  // namespace game
