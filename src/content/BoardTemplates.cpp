/*
 * Assembles the playing pieces of a board in code: plates, nails, holes, the hole masks of plates
 * and the closed extra hole. Each Build function adds components to a fresh object and then points
 * the game component at them, so the parts come first and the component that uses them after.
 * Plates, nails and holes find each other through physics layers, and the masks here decide which
 * layers each sensor or check sees. Drawing order comes from sorting layers: recesses and the
 * closed hole's look lie on "Table", screws on "Nail".
 */
#include "content/BoardTemplates.h"

#include "content/KeyTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/GetTriggering.h"
#include "game/board/HoleThrought.h"
#include "game/board/LockedHole.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateHitSoundPlayer.h"
#include "game/board/PlateHoleMask.h"
#include "game/board/PolygonColliderOptimizer.h"
#include "game/board/RecordDataNail.h"
#include "game/board/RecordDataPlate.h"
#include "game/common/BoardLayers.h"
#include "game/common/GameConstant.h"

namespace content {
namespace {

using engine::GameObject;
using engine::PhysicsLayers;
using game::GameConstant;

// One bit for each plate layer. Plate layers count from 1, so the loop includes its upper bound;
// starting at 0 would miss the last layer. A layer with engine number 5, for example, would add
// the bit 32.
engine::LayerMask PlateLayersMask() {
  engine::LayerMask mask = 0;
  for (int k = 1; k <= GameConstant::PlateLayerCount; ++k) mask |= engine::LayerMask{1} << game::BoardLayers::PlateLayer(k);
  return mask;
}

// Creates the child under its parent and sets its active state at once, so parts passed false stay
// hidden while components are added to them.
GameObject* Child(GameObject& parent, const char* name, bool active) {
  GameObject* child = GameObject::Create(name, &parent);
  child->SetActive(active);
  return child;
}

// Shared body of both hole kinds; only the component type differs. HoleType must have
// getTriggering and lockObject fields that take what is assigned here.
template <class HoleType>
GameObject* BuildHoleOf(const char* name, GameObject* parent) {
  return GameObject::Instantiate(
      name,
      [](GameObject& go) {
        go.SetTag(std::string(GameConstant::Tag::NailHole));
        go.SetLayer(PhysicsLayers::NameToLayer("NailHole"));
        auto* sensor = go.AddComponent<game::GetTriggering>();
        sensor->radius = BoardTemplateValues::holeSensorRadius;
        sensor->layerMask = BoardTemplateValues::holeSensorLayerMask();
        auto* hole = go.AddComponent<HoleType>();
        hole->getTriggering = sensor;
        hole->lockObject = Child(go, "Lock", false);
        // The padlock is built even for holes that are never locked, on a child that is off, so
        // locking only has to switch that child on.
        AddPadlock(*hole->lockObject);
        // The recess is a child so that its size leaves the sensor's scale alone.
        GameObject* look = Child(go, "Recess", true);
        // The sprite is scaled by diameter, not radius: 2 * 0.5 gives 1.
        const float d = 2 * BoardTemplateValues::holeRadius;
        look->transform()->SetLocalScale({d, d, 1});
        auto* recess = look->AddComponent<engine::SpriteRenderer>();
        recess->sprite = engine::SpriteLibrary::Load(BoardTemplateValues::roundSprite);
        recess->material = engine::SpriteMaterial::Hole;
        recess->sortingLayerName = "Table";
        recess->sortingOrder = 1;
      },
      parent);
}

// Places one flat sprite on the "Table" layer and returns its renderer, so a caller can still
// change the material. Overlapping shapes are kept apart by `order` alone.
engine::SpriteRenderer* TableShape(GameObject& parent, const char* name, const char* sprite, engine::Vec2 at, float size,
                                   engine::Color color, int order) {
  GameObject* go = Child(parent, name, true);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({size, size, 1});
  auto* look = go->AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load(sprite);
  look->color = color;
  look->sortingLayerName = "Table";
  look->sortingOrder = order;
  return look;
}

// The extra hole while closed: the table's recess under the key hole's padlock, so it reads as a
// hole, in steel rather than a key's gold, so no one looks for its key, and a green plus on its rim,
// the add-hole booster's sign, so it reads as one to be had.
void AddClosedLook(GameObject& locker) {
  using V = LockedHoleTemplateValues;
  // The same sprite, size, material and order 1 as a real hole's recess, so the closed hole
  // matches the open ones.
  TableShape(locker, "Recess", BoardTemplateValues::roundSprite, {0, 0}, 2 * BoardTemplateValues::holeRadius,
             engine::Color::White(), 1)
      ->material = engine::SpriteMaterial::Hole;
  AddPadlock(*Child(locker, "Padlock", true), V::padlockColor);
  GameObject* badge = Child(locker, "Badge", true);
  // (0.3, 0.3) is about 0.42 from the hole's centre. With the disc's radius of 0.17 the badge
  // reaches from 0.25 to 0.59, across the hole's edge at 0.5.
  badge->transform()->SetLocalPosition({V::badgeAt.x, V::badgeAt.y, 0});
  // The rim is a larger disc under the green one: 0.41 across against 0.34, which leaves a band of
  // 0.035 showing. Orders 5, 6 and 7 stack rim, disc and plus.
  TableShape(*badge, "Rim", BoardTemplateValues::roundSprite, {0, 0}, 2 * V::badgeRadius + 2 * V::badgeRim, V::badgeRimColor, 5);
  TableShape(*badge, "Disc", BoardTemplateValues::roundSprite, {0, 0}, 2 * V::badgeRadius, V::badgeColor, 6);
  // The sprite's three units at 0.075 make a plus 0.225 wide, which fits inside the 0.34 disc.
  TableShape(*badge, "Plus", "Skins/Skin_1/Cross", {0, 0}, V::plusScale, V::plusColor, 7);
}

}  // namespace

engine::LayerMask BoardTemplateValues::nailLayerMask() { return PlateLayersMask(); }
engine::LayerMask BoardTemplateValues::holeSensorLayerMask() {
  // The shift binds tighter than the bitwise or, so this adds the nail bit to the plate bits.
  return PlateLayersMask() | engine::LayerMask{1} << PhysicsLayers::NameToLayer("Nail");
}
// Nails only, unlike the hole sensor: a plate over the spot must not count as a nail in the hole.
engine::LayerMask BoardTemplateValues::holeMaskSensorLayerMask() { return PhysicsLayers::GetMask("Nail"); }

// Adds everything but the plate component itself. The returned pointers refer to components that
// belong to `go`, so they are good only while that object lives.
PlateParts AddPlateParts(GameObject& go) {
  go.SetTag(std::string(GameConstant::Tag::Plate));
  PlateParts parts;
  parts.renderer = go.AddComponent<engine::SpriteRenderer>();
  parts.renderer->drawMode = engine::DrawMode::Sliced;
  parts.renderer->material = engine::SpriteMaterial::Wood;
  parts.group = go.AddComponent<engine::SortingGroup>();
  parts.collider = go.AddComponent<engine::PolygonCollider2D>();
  go.AddComponent<engine::Rigidbody2D>();
  go.AddComponent<game::PolygonColliderOptimizer>();
  go.AddComponent<game::PlateHitSoundPlayer>();
  GameObject* error = Child(go, "Error", false);
  parts.errorRenderer = error->AddComponent<engine::SpriteRenderer>();
  parts.errorRenderer->color = {1, 0, 0, BoardTemplateValues::errorSpriteAlpha};
  return parts;
}

// Call it after the plate component has been added and with parts from the same object, as the
// plate keeps working on these components.
void WirePlate(game::Plate& plate, const PlateParts& parts) {
  plate.mainRenderer = parts.renderer;
  plate.sortingGroup = parts.group;
  plate.plateCollider = parts.collider;
  plate.errorSprite = parts.errorRenderer;
  // This passes the function, not an object, so the plate can make as many masks as it needs.
  plate.holeMaskPrefab = BuildHoleMask;
  // Set last, when the plate already has its renderer, group, collider and error sprite.
  plate.SetLayer(BoardTemplateValues::plateLayer);
}

GameObject* BuildPlate(GameObject* parent) {
  return GameObject::Instantiate(
      "Plate",
      [](GameObject& go) {
        const PlateParts parts = AddPlateParts(go);
        auto* plate = go.AddComponent<game::Plate>();
        WirePlate(*plate, parts);
        // The record component goes on after the plate is wired.
        go.AddComponent<game::RecordDataPlate>();
      },
      parent);
}

// The nail itself holds the collider, while its looks are children: the screw, which can move away
// on its own, with the lock on it, and the ring and error object, which stay with the nail.
GameObject* BuildNail(GameObject* parent) {
  return GameObject::Instantiate(
      "Nail",
      [](GameObject& go) {
        go.SetTag(std::string(GameConstant::Tag::Nail));
        go.SetLayer(PhysicsLayers::NameToLayer("Nail"));
        const float s = BoardTemplateValues::nailLocalScale;
        go.transform()->SetLocalScale({s, s, s});
        auto* collider = go.AddComponent<engine::CircleCollider2D>();
        // At nail scale 1 this leaves 0.06 of play on each side in a hole of radius 0.5.
        collider->SetRadius(BoardTemplateValues::nailColliderRadius);
        auto* nail = go.AddComponent<game::Nail>();
        nail->collider2d = collider;
        nail->layerMask = BoardTemplateValues::nailLayerMask();
        nail->screw = Child(go, "Screw", true);
        auto* head = nail->screw->AddComponent<engine::SpriteRenderer>();
        head->sprite = engine::SpriteLibrary::Load(BoardTemplateValues::roundSprite);
        head->material = engine::SpriteMaterial::Metal;
        head->sortingLayerName = "Nail";
        // Lifting moves the screw off the nail; the head's shadow stays on the board and falls wider.
        head->liftedFromParent = true;
        // A little wider than its hole, as a screw head sits over the hole's rim.
        const float headSize = BoardTemplateValues::screwHeadScale;
        // 1.1 across is a radius of 0.55, so the head covers the hole's rim by 0.05.
        nail->screw->transform()->SetLocalScale({headSize, headSize, 1});
        // A thin dark ring around the head; the remove-nail booster's hint turns it green.
        GameObject* ringObject = Child(go, "Ring", true);
        // 1.1 * 1.08 is 1.188 across, so about 0.044 of the ring shows around the head. It hangs
        // on the nail and not on the screw, so lifting the screw leaves it in place.
        ringObject->transform()->SetLocalScale({headSize * 1.08f, headSize * 1.08f, 1});
        auto* ring = ringObject->AddComponent<engine::SpriteRenderer>();
        ring->sprite = head->sprite;
        ring->sortingLayerName = "Nail";
        // One below the head, and the lock further down is one above it. Both are relative, so
        // they must be set after any change to the head's own order.
        ring->sortingOrder = head->sortingOrder - 1;
        ring->color = engine::Color::Black();
        nail->ring = ring;
        nail->errorSprite = Child(go, "Error", false);
        // Shown while the nail cannot be lifted: a red collar and a socket over the head's cross.
        nail->unRemoveableObject = Child(*nail->screw, "UnRemoveable", false);
        auto* lock = nail->unRemoveableObject->AddComponent<engine::SpriteRenderer>();
        lock->sprite = head->sprite;
        lock->material = engine::SpriteMaterial::Lock;
        lock->sortingLayerName = "Nail";
        lock->sortingOrder = head->sortingOrder + 1;
        go.AddComponent<game::RecordDataNail>();
      },
      parent);
}

GameObject* BuildHole(GameObject* parent) { return BuildHoleOf<game::NailHole>("NailHole", parent); }

GameObject* BuildHoleThrought(GameObject* parent) { return BuildHoleOf<game::HoleThrought>("HoleThrought", parent); }

// Given to plates as their holeMaskPrefab. The sprite mask and the nail sensor sit on the same
// object, so scaling the mask scales the sensor's radius with it.
GameObject* BuildHoleMask(GameObject* parent) {
  return GameObject::Instantiate(
      "HoleMask",
      [](GameObject& go) {
        auto* spriteMask = go.AddComponent<engine::SpriteMask>();
        auto* sensor = go.AddComponent<game::GetTriggering>();
        sensor->radius = BoardTemplateValues::holeMaskSensorRadius;
        sensor->layerMask = BoardTemplateValues::holeMaskSensorLayerMask();
        auto* mask = go.AddComponent<game::PlateHoleMask>();
        mask->spriteMask = spriteMask;
        mask->getTriggering = sensor;
      },
      parent);
}

GameObject* BuildLockedHole(GameObject* parent) {
  return GameObject::Instantiate(
      "LockedHole",
      [](GameObject& go) {
        auto* locked = go.AddComponent<game::LockedHole>();
        locked->locker = Child(go, "Locker", true);
        AddClosedLook(*locked->locker);
        // A complete ordinary hole is nested under the locked one, with the closed look as its
        // sibling, so the locker can be hidden without touching the hole.
        locked->hole = BuildHole(&go);
        locked->effect = Child(go, "Effect", true);
        // A ring of golden sparks as the lock breaks open.
        auto* sparks = locked->effect->AddComponent<engine::ParticleSystem>();
        // The burst equals the particle limit, so all 16 sparks come out at once; they then shrink
        // and fade to alpha 0 over half a second.
        sparks->burstCount = 16;
        sparks->maxParticles = 16;
        sparks->duration = 0.1f;
        sparks->lifetime = 0.5f;
        sparks->speedMin = 2;
        sparks->speedMax = 4;
        sparks->startSize = 0.16f;
        sparks->endSize = 0.02f;
        sparks->startColor = {1.0f, 0.86f, 0.42f, 1};
        sparks->endColor = {1.0f, 0.7f, 0.25f, 0};
      },
      parent);
}

}  // namespace content
