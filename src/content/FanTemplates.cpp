/*
 * Assembles fans, their design placeholder and the wind and lift areas as prefab-style functions.
 * Look makes a sized sprite, FanLook composes the housing and optional blades from it, and Area
 * makes the trigger box that both zones stand on. PlateLayers supplies the mask that limits those
 * zones to plates. Local x is the blowing direction for a fan, so the airflow's offset and heading
 * follow that axis and turn with the object.
 */
#include "content/FanTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/BoardLayers.h"
#include "game/obstacles/AreaEffectRotator.h"
#include "game/obstacles/AreaForceZone.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/FanHolder.h"
#include "game/obstacles/Windzone2D.h"

namespace content {
namespace {

using engine::GameObject;
using V = FanTemplateValues;

// One bit per plate layer, 1 to 10, combined into a single mask. The layer numbers come from
// BoardLayers, so they need not be consecutive.
engine::LayerMask PlateLayers() {
  engine::LayerMask mask = 0;
  for (int k = 1; k <= 10; ++k) mask |= engine::LayerMask{1} << game::BoardLayers::PlateLayer(k);
  return mask;
}

// The measurements go into the sliced sprite's size and the transform's scale is left alone, so
// children hung under the same object are not stretched.
engine::SpriteRenderer* Look(GameObject& go, const char* sprite, engine::Vec2 size, engine::Color color) {
  auto* look = go.AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load(std::string("Skins/Skin_1/") + sprite);
  look->drawMode = engine::DrawMode::Sliced;
  look->size = size;
  look->color = color;
  return look;
}

// The housing with its hub; blades go on `blades` when given.
engine::SpriteRenderer* FanLook(GameObject& go, GameObject** blades) {
  const float d = V::fanDiameter;
  engine::SpriteRenderer* housing = Look(go, "Circle", {d, d}, V::housingColor);
  // The placeholder passes null and gets a plain housing; a real fan passes a pointer and receives
  // the parent of its blades.
  if (!blades) return housing;
  *blades = GameObject::Create("Blades", &go);
  for (int i = 0; i < 3; ++i) {
    GameObject* pivot = GameObject::Create("Blade", *blades);
    // The pivots stay at the hub, turned 0, 120 and 240 degrees, and carry the offset blade round
    // with them.
    pivot->transform()->SetLocalRotation(120.0f * static_cast<float>(i));
    GameObject* blade = GameObject::Create("Look", pivot);
    // At diameter 0.7 the blade's centre is 0.14 out and its length 0.252, so it reaches from
    // 0.014 to 0.266 and stays inside the housing's radius of 0.35.
    blade->transform()->SetLocalPosition({d * 0.2f, 0, 0});
    Look(*blade, "Rect_1x1", {d * 0.36f, d * 0.16f}, V::bladeColor);
  }
  return housing;
}

// A trigger reports overlaps without blocking, so plates pass through the area while its zone
// component acts on them.
engine::BoxCollider2D* Area(GameObject& go, engine::Vec2 size) {
  go.SetLayer(game::BoardLayers::Obstacle);
  auto* box = go.AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return box;
}

}  // namespace

GameObject* BuildFanPlaceholder(GameObject* parent) {
  return GameObject::Instantiate(
      "FanDesignHelper",
      [](GameObject& go) {
        go.SetLayer(game::BoardLayers::Obstacle);
        auto* helper = go.AddComponent<game::FanDesignHelper>();
        helper->fanSprite = FanLook(go, nullptr);
        GameObject* ring = GameObject::Create("Editing", &go);
        const float d = V::fanDiameter * 1.3f;
        helper->designSprite = Look(*ring, "Ring", {d, d}, {1.0f, 0.85f, 0.2f, 0.8f});
        // A sensor without mass: on the plate's body it must neither weigh nor push.
        auto* box = go.AddComponent<engine::CircleCollider2D>();
        // Slightly larger than the housing's radius of 0.35, so the fan can be picked just outside
        // its rim.
        box->SetRadius(V::selectRadius);
        box->SetIsTrigger(true);
        box->SetDensity(0);
        helper->selectBox = box;
      },
      parent);
}

GameObject* BuildFanHolder(GameObject* parent) {
  return GameObject::Instantiate(
      "FanGroup",
      [](GameObject& go) {
        go.SetLayer(game::BoardLayers::Obstacle);
        go.AddComponent<game::FanHolder>()->force = V::force;
      },
      parent);
}

GameObject* BuildFan(GameObject* parent) {
  return GameObject::Instantiate(
      "Fan",
      [](GameObject& go) {
        go.SetLayer(game::BoardLayers::Obstacle);
        auto* fan = go.AddComponent<game::Fan>();
        GameObject* blades = nullptr;
        fan->sprite = FanLook(go, &blades);
        // FanLook has filled the pointer by now. The transform is that of the shared parent, so
        // turning it spins the three blades together while the housing stands still.
        fan->blades = blades->transform();
        fan->bladeDegreesPerSecond = V::bladeDegreesPerSecond;
        GameObject* air = GameObject::Create("Airflow", &go);
        air->transform()->SetLocalPosition({V::fanDiameter * 0.4f, 0, 0});
        auto* flow = air->AddComponent<engine::ParticleSystem>();
        flow->burstCount = 0;
        // At 20 a second and a lifetime of 0.4 s about 8 streaks are alive at once, well under the
        // cap of 24. A much higher rate or lifetime needs a higher cap.
        flow->ratePerSecond = V::airPerSecond;
        flow->looping = true;
        flow->maxParticles = 24;
        flow->lifetime = 0.4f;
        flow->speedMin = V::airSpeed * 0.8f;
        flow->speedMax = V::airSpeed * 1.2f;
        // Zero degrees is the right axis, the same way the holder's force (500, 0) points.
        flow->directionDegrees = 0;
        flow->spreadDegrees = 22;
        flow->gravity = {0, 0};
        flow->startSize = 0.2f;
        flow->endSize = 0.08f;
        flow->startColor = V::airColor;
        flow->endColor = {1, 1, 1, 0};
        fan->airflow = flow;
        // Comes last, once the housing, blades and airflow it may have to sort are assigned.
        fan->SetSorting("Default", 0);
      },
      parent);
}

GameObject* BuildWindzone(GameObject* parent) {
  return GameObject::Instantiate(
      "Windzone",
      [](GameObject& go) {
        Area(go, V::windSize);
        auto* wind = go.AddComponent<game::Windzone2D>();
        wind->layers = PlateLayers();
        wind->force = V::windForce;
        wind->multiY = V::windMultiY;
      },
      parent);
}

GameObject* BuildAreaForceZone(GameObject* parent) {
  return GameObject::Instantiate(
      "AreaForceZone",
      [](GameObject& go) {
        Area(go, V::liftSize);
        auto* zone = go.AddComponent<game::AreaForceZone>();
        // Switched on together with the mask below, which restricts the lift to plate layers.
        zone->useColliderMask = true;
        zone->colliderMask = PlateLayers();
        zone->forceMagnitude = V::liftMagnitude;
        zone->drag = V::liftDrag;
        zone->angularDrag = V::liftAngularDrag;
        // The rotator works on the zone it is given, so the zone has to be added first.
        go.AddComponent<game::AreaEffectRotator>()->zone = zone;
      },
      parent);
}

}  // namespace content
