/*
 * Builds a block of ice as one object tree: a sliced sheet with a trigger box, a frost layer above
 * it, three crack stages and a shatter effect. BuildIceBlock assembles it inside the callback it
 * hands to Instantiate and stores the pieces in the fields of FrozenObstacle, so that component
 * reaches them by pointer rather than by name. Crack lines and shard points are kept as fractions
 * of the block in IcePart components, because the block's size is not known here.
 */
#include "content/IceTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/BoardLayers.h"
#include "game/common/GameConstant.h"
#include "game/obstacles/FrozenObstacle.h"
#include "game/obstacles/IcePart.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using V = IceTemplateValues;

// Shared by the ice, the frost and each crack line, so they use one sprite and one sorting layer
// and are stacked by order alone: 50 for the ice, 51 for the frost, 52 for the cracks.
engine::SpriteRenderer* SheetLook(GameObject& go, engine::Color color, int order) {
  auto* look = go.AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::SpriteLibrary::Load(V::sprite);
  look->drawMode = engine::DrawMode::Sliced;
  look->color = color;
  look->sortingLayerName = V::sortingLayer;
  look->sortingOrder = order;
  return look;
}

// One line of a crack, from and to in fractions of the block.
void AddCrack(GameObject& stage, Vec2 from, Vec2 to) {
  GameObject* line = GameObject::Create("Crack", &stage);
  SheetLook(*line, V::crackColor, V::sortingOrder + 2);
  auto* crack = line->AddComponent<game::IcePart>();
  crack->from = from;
  crack->to = to;
  crack->width = V::crackWidth;
}

// Each stage holds the lines of the ones before it and a few more, so the crack grows as it shows.
const std::vector<std::vector<std::pair<Vec2, Vec2>>>& CrackLines() {
  // A row lists just the lines that are new at that stage: 2, 3 and 5 of them. Each new line
  // starts at a point an earlier row already uses, as (0.12, -0.08) ends a line in the first row
  // and begins one in the second, so the crack stays connected as it grows.
  static const std::vector<std::vector<std::pair<Vec2, Vec2>>> lines = {
      {{{-0.05f, 0.1f}, {0.12f, -0.08f}}, {{-0.05f, 0.1f}, {-0.2f, 0.02f}}},
      {{{0.12f, -0.08f}, {0.3f, -0.2f}}, {{-0.2f, 0.02f}, {-0.32f, 0.22f}}, {{-0.05f, 0.1f}, {0.02f, 0.32f}}},
      {{{0.3f, -0.2f}, {0.46f, -0.1f}}, {{0.12f, -0.08f}, {0.08f, -0.42f}}, {{-0.32f, 0.22f}, {-0.46f, 0.3f}},
       {{-0.2f, 0.02f}, {-0.3f, -0.3f}}, {{0.02f, 0.32f}, {0.2f, 0.44f}}},
  };
  return lines;
}

engine::ParticleSystem* Burst(GameObject& at) {
  auto* burst = at.AddComponent<engine::ParticleSystem>();
  burst->duration = 0.1f;
  burst->sortingLayerName = "UI";
  return burst;
}

// Shards fly from a few points spread over the block, with a puff of frost at each.
void AddShatter(GameObject& block, game::FrozenObstacle& ice) {
  GameObject* effect = GameObject::Create("Shatter", &block);
  const Vec2 points[] = {{-0.35f, 0.15f}, {-0.15f, -0.2f}, {0.05f, 0.2f}, {0.22f, -0.1f}, {0.38f, 0.18f}};
  for (const Vec2& point : points) {
    GameObject* at = GameObject::Create("Shards", effect);
    auto* place = at->AddComponent<game::IcePart>();
    // With both ends on the same point, this part marks a spot instead of a line.
    place->from = place->to = point;
    engine::ParticleSystem* shards = Burst(*at);
    // The cap equals the burst, so one burst fits exactly. Over the five points that makes 40
    // shards and, with 4 at each, 20 puffs of frost.
    shards->burstCount = V::shardCount;
    shards->maxParticles = V::shardCount;
    shards->lifetime = 0.9f;
    shards->speedMin = 2;
    shards->speedMax = 6;
    shards->spreadDegrees = 360;
    shards->gravity = {0, -14};
    shards->startSize = 0.24f;
    shards->endSize = 0.08f;
    shards->startColor = V::shardStartColor;
    shards->endColor = V::shardEndColor;
    // Hangs under the shard point, not under the effect, so it moves with that point and needs no
    // IcePart of its own.
    GameObject* mist = GameObject::Create("Frost", at);
    engine::ParticleSystem* frost = Burst(*mist);
    frost->burstCount = 4;
    frost->maxParticles = 4;
    frost->lifetime = 0.5f;
    frost->speedMin = 0.3f;
    frost->speedMax = 1;
    frost->gravity = {0, 0};
    frost->startSize = 0.6f;
    frost->endSize = 1.1f;
    frost->startColor = {1, 1, 1, 0.45f};
    frost->endColor = {1, 1, 1, 0};
  }
  ice.brokePs = effect;
}

}  // namespace

GameObject* BuildIceBlock(GameObject* parent) {
  return GameObject::Instantiate(
      "FrozenIce",
      [](GameObject& go) {
        go.SetTag(std::string(game::GameConstant::Tag::FrozenIce));
        go.SetLayer(game::BoardLayers::Obstacle);
        auto* ice = go.AddComponent<game::FrozenObstacle>();
        ice->mainRenderer = SheetLook(go, V::iceColor, V::sortingOrder);
        GameObject* frost = GameObject::Create("Frost", &go);
        frost->transform()->SetLocalPosition({0, 0, 0});
        auto* frostLook = SheetLook(*frost, V::frostColor, V::sortingOrder + 1);
        frostLook->material = engine::SpriteMaterial::Table;
        ice->followSizeSprites.emplace_back(frostLook);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        ice->boxCollider = box;
        int number = 0;
        for (const auto& lines : CrackLines()) {
          GameObject* stage = GameObject::Create("Broke " + std::to_string(++number), &go);
          // Copies the rows from the first up to this stage's own, which gives the stages 2, 5 and
          // 10 lines.
          for (const auto& stageLines : CrackLines()) {
            for (const auto& [from, to] : stageLines) AddCrack(*stage, from, to);
            // Compares addresses, not contents. This works because CrackLines returns a reference
            // to the same static table on each call; returning a copy would break the match that
            // ends the loop.
            if (&stageLines == &lines) break;
          }
          // Stages are added from the least to the most cracked, so the index in this list is the
          // progress of the crack.
          ice->brokeObject.emplace_back(stage);
        }
        AddShatter(go, *ice);
        // Comes last, when the sheet, frost, box, cracks and shard points all exist to be sized.
        ice->UpdateSize();
      },
      parent);
}

}  // namespace content
