/*
 * Builds the key in its bubble, the padlock drawing and the unlock burst out of plain sprites and
 * particle settings. Shape makes one child object per sprite, while Burst puts a particle system
 * on an object the caller already has. BuildKey creates a new object and wires its collider,
 * mover, bubble and pop effect into KeyObstacle; AddPadlock just adds children to an existing
 * object. What covers what is decided by sorting layer and order, not by the order of the calls.
 */
#include "content/KeyTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/BoardLayers.h"
#include "game/obstacles/FollowMover.h"
#include "game/obstacles/KeyObstacle.h"

namespace content {
namespace {

using engine::GameObject;
using V = KeyTemplateValues;

// Position, scale and rotation are local to the parent, so a shape under a scaled parent is scaled
// again; shapes placed inside the bubble have to allow for that.
engine::SpriteRenderer* Shape(GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                              engine::Vec2 scale, engine::Color color, const char* layer, int order,
                              float rotation = 0) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({scale.x, scale.y, 1});
  go->transform()->SetLocalRotation(rotation);
  auto* look = go->AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load(std::string("Skins/Skin_1/") + sprite);
  look->color = color;
  look->sortingLayerName = layer;
  look->sortingOrder = order;
  return look;
}

// The count sets both the burst and the particle cap, so the whole burst fits. The key's pop and
// the unlock effect differ just in count and colors; a change to any other value here alters both.
engine::ParticleSystem* Burst(GameObject& go, int count, engine::Color from, engine::Color to) {
  auto* burst = go.AddComponent<engine::ParticleSystem>();
  burst->burstCount = count;
  burst->maxParticles = count;
  burst->duration = 0.1f;
  burst->lifetime = 0.4f;
  burst->speedMin = 1.5f;
  burst->speedMax = 3.5f;
  burst->gravity = {0, 0};
  burst->startSize = 0.16f;
  burst->endSize = 0.03f;
  burst->startColor = from;
  burst->endColor = to;
  burst->sortingLayerName = "Nail";
  burst->sortingOrder = 50;
  return burst;
}

}  // namespace

// Drawn over the plates, below the screws: a plate dropping onto the bubble is seen to reach it.
GameObject* BuildKey(GameObject* parent) {
  return GameObject::Instantiate(
      "Key",
      [](GameObject& go) {
        go.SetLayer(game::BoardLayers::Obstacle);
        auto* collider = go.AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(V::colliderRadius);
        collider->SetIsTrigger(true);
        auto* key = go.AddComponent<game::KeyObstacle>();
        key->keyCollider = collider;
        key->followMover = go.AddComponent<game::FollowMover>();
        key->flySpeed = V::flySpeed;

        // A pale rim, the bubble over it, the key inside and a glint on top.
        const float b = V::bubbleScale;
        // The bubble is the parent of the rim, the glint and the key drawing, so moving, scaling
        // or hiding this one object takes the whole picture with it.
        engine::SpriteRenderer* bubble = Shape(go, "Bubble", "Circle", {0, 0}, {b, b}, V::bubbleColor, "Nail", -6);
        GameObject& inside = *bubble->gameObject();
        key->bubbleObj = bubble->gameObject();
        // Children of the bubble draw at the key's own size.
        auto at = [b](float x, float y) { return engine::Vec2{x / b, y / b}; };
        // Dividing by the bubble's scale cancels it. The rim's 1.06 becomes about 1.116 here and
        // 1.06 again under the 0.95 scale, slightly larger than the bubble, so its edge shows
        // around it.
        auto size = [b](float x, float y) { return engine::Vec2{x / b, y / b}; };
        Shape(inside, "Rim", "Circle", {0, 0}, size(1.06f, 1.06f), V::bubbleRimColor, "Nail", -7);
        Shape(inside, "Shine", "Circle", at(-0.2f, 0.22f), size(0.16f, 0.1f), {1, 1, 1, 0.75f}, "Nail", -1, 35);
        // This group undoes the bubble's scale once, so the five pieces below use plain sizes, and
        // its rotation tilts them together as one key.
        GameObject* keyLook = GameObject::Create("KeyLook", &inside);
        keyLook->transform()->SetLocalScale({1 / b, 1 / b, 1});
        keyLook->transform()->SetLocalRotation(40);
        Shape(*keyLook, "Bow", "Circle", {-0.17f, 0}, {0.26f, 0.26f}, V::keyColor, "Nail", -4);
        // Nothing is cut out of the bow: the hole is a smaller pale circle drawn one order above
        // it.
        Shape(*keyLook, "BowHole", "Circle", {-0.17f, 0}, {0.1f, 0.1f}, V::bowHoleColor, "Nail", -3);
        Shape(*keyLook, "Shaft", "Rect_1x1", {0.07f, 0}, {0.36f, 0.07f}, V::keyColor, "Nail", -4);
        Shape(*keyLook, "Tooth1", "Rect_1x1", {0.21f, -0.06f}, {0.06f, 0.12f}, V::keyColor, "Nail", -4);
        Shape(*keyLook, "Tooth2", "Rect_1x1", {0.12f, -0.05f}, {0.05f, 0.09f}, V::keyColor, "Nail", -4);

        // A child of the key and not of the bubble, so hiding the bubble does not hide the burst.
        // It is left inactive at the end of the build.
        GameObject* pop = GameObject::Create("Pop", &go);
        Burst(*pop, 14, {0.9f, 0.97f, 1, 0.9f}, {0.6f, 0.8f, 1, 0});
        pop->SetActive(false);
        key->bubblePs = pop;
      },
      parent);
}

// Drawn on the table like the hole itself, so a plate over the hole hides it.
void AddPadlock(GameObject& lockObject, engine::Color body) {
  // The shackle is a full ring behind the body. With sprites one unit across it spans y -0.04 to
  // 0.36 while the body ends at 0.14, so the body hides the lower part and an arch remains.
  Shape(lockObject, "Shackle", "Ring", {0, 0.16f}, {0.36f, 0.4f}, V::lockShackleColor, "Table", 2);
  Shape(lockObject, "Body", "Rect_1x1", {0, -0.07f}, {0.54f, 0.42f}, body, "Table", 3);
  Shape(lockObject, "Keyhole", "Circle", {0, -0.03f}, {0.11f, 0.11f}, V::keyholeColor, "Table", 4);
  // Has the same opaque color and order as the circle above it, so it does not matter which of the
  // two is drawn first.
  Shape(lockObject, "Slot", "Rect_1x1", {0, -0.11f}, {0.05f, 0.12f}, V::keyholeColor, "Table", 4);
}

void AddPadlock(GameObject& lockObject) { AddPadlock(lockObject, V::lockBodyColor); }

// The particle system sits on the root object itself, so moving the returned object moves the
// burst. Unlike the key's pop, it is left active.
GameObject* BuildUnlockHoleEffect(GameObject* parent) {
  return GameObject::Instantiate(
      "UnlockHolePs", [](GameObject& go) { Burst(go, 18, {1, 0.88f, 0.45f, 1}, {1, 0.7f, 0.25f, 0}); }, parent);
}

}  // namespace content
