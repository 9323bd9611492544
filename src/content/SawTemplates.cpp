/*
 * Builds the saw and the plate it cuts as ready-wired object trees. Each builder creates the child
 * objects and components first and then stores pointers to them in the main component, SawObstacle
 * or SlicePlate, so that one finds its parts without searching. The saw's numbers come from
 * SawTemplateValues. The slice plate reuses the helpers of the ordinary plate for itself and for
 * its two pieces. A recording component goes on last in both.
 */
#include "content/SawTemplates.h"

#include <string>

#include "content/BoardTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/GetTriggeringOld.h"
#include "game/board/PlateHitSoundPlayer.h"
#include "game/board/PolygonColliderOptimizer.h"
#include "game/common/BoardLayers.h"
#include "game/common/GameConstant.h"
#include "game/effects/SoundClips.h"
#include "game/obstacles/DashedLine.h"
#include "game/obstacles/FollowMover.h"
#include "game/obstacles/RecordDataSaw.h"
#include "game/obstacles/RecordDataSlicePlate.h"
#include "game/obstacles/SawObstacle.h"
#include "game/obstacles/SlicePlate.h"

namespace content {
namespace {

using engine::GameObject;
using V = SawTemplateValues;

// Gives an object a sprite scaled to the wanted diameter, which counts on a sprite one unit
// across. The scale sits on the transform, so it also multiplies the size of every child: a
// diameter passed for a child is a share of its parent's.
engine::SpriteRenderer* Look(GameObject& go, const char* sprite, engine::SpriteMaterial material, float diameter,
                             engine::Color color, int order) {
  go.transform()->SetLocalScale({diameter, diameter, 1});
  auto* look = go.AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load(sprite);
  look->material = material;
  look->color = color;
  look->sortingLayerName = "NailHole";
  look->sortingOrder = order;
  return look;
}

}  // namespace

GameObject* BuildSaw(GameObject* parent) {
  return GameObject::Instantiate(
      "Saw",
      [](GameObject& go) {
        go.SetTag("Saw");
        go.SetLayer(game::BoardLayers::Obstacle);
        auto* group = go.AddComponent<engine::SortingGroup>();
        group->sortingLayerName = "NailHole";
        auto* collider = go.AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(V::colliderRadius);
        // As a trigger the circle reports what it overlaps and pushes nothing away.
        collider->SetIsTrigger(true);
        // Frozen ice over the blade holds it: the saw waits until the ice is gone.
        auto* cover = go.AddComponent<game::GetTriggeringOld>();
        cover->compareTag = std::string(game::GameConstant::Tag::FrozenIce);
        cover->checkStayWhenStart = true;
        auto* mover = go.AddComponent<game::FollowMover>();
        auto* sound = go.AddComponent<engine::AudioSource>();
        sound->clip = game::SoundClips::Make(game::SoundEnum::DRONE_MOVING);
        // The clip repeats for as long as it plays, so whoever starts the sound also has to stop
        // it.
        sound->loop = true;
        sound->SetVolume(V::sawVolume);

        // While it cuts, a blurred ring of moving teeth round the blade.
        GameObject* mask = GameObject::Create("Mask", &go);
        // The disc is 2.25 * 0.9 = 2.025 across against the blade's 1.8, so about 0.11 shows all
        // round. Order 0 puts it under the blade, and it stays off until the saw cuts.
        Look(*mask, V::roundSprite, engine::SpriteMaterial::Plain, 2.25f * V::bladeRadius, {0.35f, 0.37f, 0.4f, 0.45f}, 0);
        mask->SetActive(false);
        GameObject* blade = GameObject::Create("Blade", &go);
        Look(*blade, V::bladeSprite, engine::SpriteMaterial::Plain, 2 * V::bladeRadius, {0.5f, 0.53f, 0.58f, 1}, 1);
        // Face, rim and hub hang under the blade, so they turn with it and take on its scale of
        // 1.8. The face's 0.8 is drawn 1.44 across, the rim's 0.5 comes to 0.9 and the hub's 0.34
        // to about 0.61. Orders 2 to 4 stack the smaller discs on the larger.
        GameObject* face = GameObject::Create("Face", blade);
        Look(*face, V::roundSprite, engine::SpriteMaterial::Plain, 0.8f, {0.68f, 0.71f, 0.76f, 1}, 2);
        GameObject* rim = GameObject::Create("Rim", blade);
        Look(*rim, V::roundSprite, engine::SpriteMaterial::Plain, 0.5f, {0.6f, 0.63f, 0.68f, 1}, 3);
        GameObject* hub = GameObject::Create("Hub", blade);
        Look(*hub, V::roundSprite, engine::SpriteMaterial::Metal, 0.34f, engine::Color::White(), 4);

        // Sparks spray ahead from the teeth at the front of the blade, which faces its travel.
        GameObject* sparks = GameObject::Create("Sparks", &go);
        // 0.8 * 0.9 = 0.72 ahead of the centre, a little inside the tips of the teeth. It is a
        // child of the saw and not of the blade, or the spray would go round with the spin.
        sparks->transform()->SetLocalPosition({0.8f * V::bladeRadius, 0, 0});
        auto* ps = sparks->AddComponent<engine::ParticleSystem>();
        ps->burstCount = 6;
        // At 110 a second and 0.35 seconds of life about 39 sparks are alive at once, 45 with the
        // burst of 6, well under the limit of 120. Raise the rate or the lifetime and the limit
        // may need to follow.
        ps->ratePerSecond = 110;
        ps->looping = true;
        ps->maxParticles = 120;
        ps->lifetime = 0.35f;
        ps->speedMin = 2.5f;
        ps->speedMax = 5.5f;
        ps->directionDegrees = 0;
        ps->spreadDegrees = 140;
        ps->gravity = {0, -12};
        ps->startSize = 0.15f;
        ps->endSize = 0.02f;
        ps->startColor = {1.0f, 0.9f, 0.45f, 1};
        // The end colour has no opacity, so sparks fade out while they shrink.
        ps->endColor = {1.0f, 0.45f, 0.1f, 0};
        ps->sortingLayerName = "Nail";

        auto* saw = go.AddComponent<game::SawObstacle>();
        saw->sortingGroup = group;
        saw->mask = mask;
        saw->blade = blade;
        saw->sparklePs = ps;
        saw->getTriggeringPlate = cover;
        saw->followMover = mover;
        saw->sawSfx = sound;
        saw->sawCollider = collider;
        saw->flySpeed = V::flySpeed;
        saw->sawSpeed = V::sawSpeed;
        saw->idleSpinSpeed = V::idleSpinSpeed;
        saw->sawingSpinSpeed = V::sawingSpinSpeed;
        go.AddComponent<game::RecordDataSaw>();
      },
      parent);
}

GameObject* BuildSlicePlate(GameObject* parent) {
  return GameObject::Instantiate(
      "SlicePlate",
      [](GameObject& go) {
        // A slice plate is a plate itself: it gets the common plate parts and wiring before
        // anything that belongs to the cut.
        const PlateParts parts = AddPlateParts(go);
        auto* plate = go.AddComponent<game::SlicePlate>();
        WirePlate(*plate, parts);
        plate->cutMaskOffset = V::cutMaskOffset;
        // Counting from 1 is for the names: Piece1 is entry 0 of splitSplates and Piece2 entry 1.
        // Both are complete plates under the slice plate.
        for (int i = 1; i <= 2; ++i) {
          GameObject* piece = BuildPlate(&go);
          piece->SetName("Piece" + std::to_string(i));
          plate->splitSplates.emplace_back(piece->GetComponent<game::Plate>());
        }
        // Both ends are bare objects left where they are created; the cut line has no length until
        // they are placed.
        plate->startPoint = GameObject::Create("StartPoint", &go);
        plate->endPoint = GameObject::Create("EndPoint", &go);
        GameObject* line = GameObject::Create("Line", &go);
        auto* dashes = line->AddComponent<game::DashedLine>();
        dashes->sprite = engine::SpriteLibrary::Load(V::dashSprite);
        plate->line = dashes;
        // Again now that the pieces are there: each takes the slice plate's layer.
        plate->SetLayer(BoardTemplateValues::plateLayer);
        go.AddComponent<game::RecordDataSlicePlate>();
      },
      parent);
}

}  // namespace content
