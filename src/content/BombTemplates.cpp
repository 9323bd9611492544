/*
 * Builds the two kinds of bomb from flat coloured sprites, particle systems and a trigger
 * collider. The free bomb has a falling body of its own; the marker wraps a playable bomb in a
 * holder with an editing look and relies on its carrier for sorting. Both share the same helpers
 * for the body, the fuse's spark and the explosion. The idle look and the explosion are siblings
 * under the bomb, so one can be hidden while the other plays.
 */
#include "content/BombTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/BoardLayers.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/BombObstacle.h"
#include "game/obstacles/RecordDataBomb.h"

namespace content {
namespace {

using engine::GameObject;
using V = BombTemplateValues;

// A flat shape of the catalogue, `scale` world units across, at `at` on its parent.
engine::SpriteRenderer* Shape(GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                              engine::Vec2 scale, engine::Color color, float rotation = 0) {
  // The name is looked up inside the skin folder, so "Circle" loads "Skins/Skin_1/Circle". Sorting
  // is left at its defaults for the caller to set.
  GameObject* go = GameObject::Create(name, &parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({scale.x, scale.y, 1});
  go->transform()->SetLocalRotation(rotation);
  auto* look = go->AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load(std::string("Skins/Skin_1/") + sprite);
  look->color = color;
  return look;
}

// The little flame at the fuse's tip: it never stops flickering while the bomb waits.
engine::ParticleSystem* Spark(GameObject& parent) {
  GameObject* go = GameObject::Create("Spark", &parent);
  // Matches the tip of the fuse in BombLook: centred at (0.17, 0.35), 0.3 long and turned by -30
  // degrees, it ends near (0.245, 0.48). Move the two together.
  go->transform()->SetLocalPosition({0.25f, 0.47f, 0});
  auto* spark = go->AddComponent<engine::ParticleSystem>();
  spark->looping = true;
  spark->burstCount = 2;
  spark->ratePerSecond = 40;
  // 40 a second living 0.22 s keeps about 9 alive, and the burst adds 2, so the limit of 16 is not
  // reached.
  spark->maxParticles = 16;
  spark->lifetime = 0.22f;
  spark->speedMin = 0.4f;
  spark->speedMax = 1.4f;
  // Positive y pulls the sparks upwards, as a flame rises; the explosion's gravity points down.
  spark->gravity = {0, 1.5f};
  spark->startSize = 0.22f;
  spark->endSize = 0.02f;
  spark->startColor = {1, 0.95f, 0.55f, 1};
  spark->endColor = {1, 0.45f, 0.1f, 0};
  return spark;
}

// A short burst of fire and smoke, drawn over the whole board, and a flash behind it.
GameObject* Explosion(GameObject& parent, game::BombObstacle& bomb) {
  // Returns the holder of the burst, switched off, so the effect waits until the object is
  // activated.
  GameObject* go = GameObject::Create("Explosion", &parent);
  auto* burst = go->AddComponent<engine::ParticleSystem>();
  burst->burstCount = V::burstCount;
  burst->maxParticles = V::burstCount;
  burst->duration = 0.1f;
  burst->lifetime = 0.6f;
  burst->speedMin = 2;
  burst->speedMax = 6.5f;
  burst->gravity = {0, -2};
  burst->startSize = 0.4f;
  burst->endSize = 0.08f;
  burst->startColor = {1, 0.75f, 0.25f, 1};
  burst->endColor = {0.35f, 0.3f, 0.28f, 0};
  burst->sortingLayerName = "Nail";
  burst->sortingOrder = 61;
  // The flash colour starts with alpha 0, so switching the holder on does not show it yet; the
  // bomb gets the renderer to drive it. Order 60 puts it just behind the burst at 61.
  engine::SpriteRenderer* flash = Shape(*go, "Flash", "Circle", {0, 0}, {0.8f, 0.8f}, V::flashColor);
  flash->sortingLayerName = "Nail";
  flash->sortingOrder = 60;
  bomb.flash = flash;
  go->SetActive(false);
  return go;
}

// Body, fuse, cap and shine of a bomb, on the sorting layer `layer` (empty: the carrier sets it).
void BombLook(GameObject& look, std::vector<engine::Handle<engine::SpriteRenderer>>* sprites, const char* layer) {
  // A braced list is evaluated left to right, so the children are created as fuse, cap, body and
  // shine.
  for (engine::SpriteRenderer* part :
       {Shape(look, "Fuse", "Rect_1x1", {0.17f, 0.35f}, {0.07f, 0.3f}, V::fuseColor, -30),
        Shape(look, "Cap", "Rect_1x1", {0.11f, 0.25f}, {0.2f, 0.12f}, V::capColor, -30),
        Shape(look, "Body", "Circle", {0, 0}, {V::bodyScale, V::bodyScale}, V::bodyColor),
        Shape(look, "Shine", "Circle", {-0.11f, 0.11f}, {0.15f, 0.15f}, V::shineColor)}) {
    // A null `sprites` means no one needs the parts afterwards; the marker passes its helper's
    // list so that they can be sorted later.
    if (sprites) sprites->emplace_back(part);
    if (*layer) part->sortingLayerName = layer;
  }
}

}  // namespace

GameObject* BuildFreeBomb(GameObject* parent) {
  return GameObject::Instantiate(
      "FreeBomb",
      [](GameObject& go) {
        // The obstacle layer meets every plate layer, so whatever plate lies in its way sets it off.
        go.SetLayer(game::BoardLayers::Obstacle);
        auto* body = go.AddComponent<engine::Rigidbody2D>();
        // A dynamic body makes it fall, and the trigger collider makes it report contacts instead
        // of bouncing off them.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(V::freeBombGravityScale);
        auto* collider = go.AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(V::colliderRadius);
        collider->SetIsTrigger(true);
        auto* bomb = go.AddComponent<game::BombObstacle>();
        bomb->bombCollider = collider;
        bomb->freeFall = true;
        GameObject* look = GameObject::Create("Look", &go);
        bomb->idleLook = look;
        // Over the plates of every layer, under the screws' effects.
        BombLook(*look, nullptr, V::freeBombSortingLayer);
        bomb->spark = Spark(*look);
        bomb->spark->sortingLayerName = V::freeBombSortingLayer;
        bomb->explodePs = Explosion(go, *bomb);
      },
      parent);
}

// Two levels: the holder has the selection box and design look, and the child "Bomb" has its own
// collider, obstacle and record. The helper keeps references to both sides.
GameObject* BuildBombMarker(GameObject* parent) {
  return GameObject::Instantiate(
      "BombDesignHelper",
      [](GameObject& go) {
        go.SetLayer(game::BoardLayers::Obstacle);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({V::selectionBoxSize, V::selectionBoxSize});
        auto* helper = go.AddComponent<game::BombDesignHelper>();
        helper->selectionBox = box;

        engine::SpriteRenderer* design = Shape(go, "BombDesign", "Circle", {0, 0}, {0.7f, 0.7f}, V::designColor);
        helper->bombDesign = design->gameObject();
        helper->exposeEditorSprite = design;

        GameObject* real = GameObject::Create("Bomb", &go);
        auto* collider = real->AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(V::colliderRadius);
        collider->SetIsTrigger(true);
        // With no density the bomb adds no mass to a body it is attached to, so the carrying plate
        // swings as if it were not there.
        collider->SetDensity(0);
        // Off until the board is built: while plates sense their nails a bomb must touch nothing.
        collider->SetEnabled(false);
        auto* bomb = real->AddComponent<game::BombObstacle>();
        bomb->bombCollider = collider;
        real->AddComponent<game::RecordDataBomb>();
        helper->bombReal = bomb;

        GameObject* look = GameObject::Create("Look", real);
        bomb->idleLook = look;
        // A white disc behind the bomb, 0.86 across against the body's 0.62, so a margin of 0.12
        // shows all round. The helper gets it separately from the bomb's own parts.
        helper->tempPlateSprite = Shape(*look, "Patch", "Circle", {0, 0}, {V::patchScale, V::patchScale}, engine::Color::White());
        // The empty layer name leaves the sorting layer unset.
        BombLook(*look, &helper->bombSprite, "");
        bomb->spark = Spark(*look);
        bomb->explodePs = Explosion(*real, *bomb);
      },
      parent);
}

}  // namespace content
