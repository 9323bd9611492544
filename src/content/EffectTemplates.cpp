/*
 * Builds short-lived visual effects in code and hooks two of them into the running scene. The
 * Build functions share the shape of a prefab: they take a parent, fill a new object inside the
 * Instantiate callback and return it, so a controller can keep the function itself as its
 * template. InstallWoodFly does this with BuildWoodFly, then enters BuildPlateCompleteBurst in the
 * particle controller's dictionary. That second step needs an existing particle controller;
 * without one, the wood flight still works and a warning is logged.
 */
#include "content/EffectTemplates.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Assert.h"
#include "engine/util/Log.h"
#include "game/effects/WoodFly.h"
#include "game/effects/WoodFlyController.h"
#include "game/effects/ParticleController.h"

namespace content {

using engine::GameObject;
using V = EffectTemplateValues;

namespace {

// One entry per type: a stale value for the burst is replaced, other entries stay.
void RegisterPlateCompleteBurst(game::ParticleDataDictionary& data) {
  // Keys and values are matched by index, so both lists are cut to the shorter length first. With
  // 3 keys and 2 values the third key is dropped; otherwise a match at index 2 would write past
  // the end of the values, and an appended pair would sit at different indices.
  const size_t paired = std::min(data.keys.size(), data.values.size());
  data.keys.resize(paired);
  data.values.resize(paired);
  const game::ParticleData burst{BuildPlateCompleteBurst, V::burstExistTime};
  const auto found = std::find(data.keys.begin(), data.keys.end(), game::ParticleType::Plate_Complete);
  if (found == data.keys.end()) {
    data.keys.push_back(game::ParticleType::Plate_Complete);
    data.values.push_back(burst);
  } else {
    data.values[static_cast<size_t>(found - data.keys.begin())] = burst;
  }
  // Runs after the lists are final, so that whatever the dictionary derives from them includes the
  // new entry.
  data.OnAfterDeserialize();
}



}  // namespace

GameObject* BuildWoodFly(GameObject* parent) {
  return GameObject::Instantiate(
      "WoodFly",
      [](GameObject& go) {
        go.transform()->SetLocalScale({V::woodScale, V::woodScale, 1});
        auto* look = go.AddComponent<engine::SpriteRenderer>();
        look->sprite = engine::SpriteLibrary::Load(V::woodSprite);
        look->material = engine::SpriteMaterial::Wood;
        look->color = V::woodColor;
        look->sortingLayerName = "UI";
        go.AddComponent<game::WoodFly>();
      },
      parent);
}

GameObject* BuildPlateCompleteBurst(GameObject* parent) {
  return GameObject::Instantiate(
      "PlateCompleteBurst",
      [](GameObject& go) {
        auto* chips = go.AddComponent<engine::ParticleSystem>();
        chips->burstCount = V::burstCount;
        // The cap equals the burst, so a larger burst needs both raised; they share one constant.
        chips->maxParticles = V::burstCount;
        chips->ratePerSecond = 0;
        chips->duration = 0.1f;
        chips->lifetime = 0.7f;
        chips->speedMin = 3;
        chips->speedMax = 7;
        chips->directionDegrees = 90;
        chips->spreadDegrees = V::burstSpreadDegrees;
        // No pull either way, so the turned burst at the bottom looks like the one at the top.
        chips->gravity = {0, 0};
        chips->startSize = 0.22f;
        chips->endSize = 0.05f;
        chips->startColor = V::chipStartColor;
        chips->endColor = V::chipEndColor;
        // The particle controller takes the burst back on real time; it plays on real time too.
        chips->unscaledTime = true;
        // Over the screws, the top world layer.
        chips->sortingLayerName = "Nail";
      },
      parent);
}

GameObject* BuildThunderEffect(GameObject* parent) {
  return GameObject::Instantiate(
      "ThunderEffect",
      [](GameObject& go) {
        // A jagged bolt from high above down to the struck plate's centre, a glow where it lands and sparks.
        constexpr engine::Vec2 bolt[] = {{0, 9}, {-0.6f, 6.8f}, {0.45f, 5}, {-0.35f, 3.1f}, {0.3f, 1.4f}, {0, 0}};
        // Six points give five segments, hence the stop one short of the end.
        for (size_t i = 0; i + 1 < std::size(bolt); ++i) {
          const engine::Vec2 from = bolt[i];
          const engine::Vec2 to = bolt[i + 1];
          const engine::Vec2 along = to - from;
          GameObject* segment = GameObject::Create("Bolt", &go);
          // A segment is centred between its two points, since scaling stretches it equally both
          // ways.
          segment->transform()->SetLocalPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, 0});
          // The extra width lengthens a segment by 0.11 at either end, so neighbours overlap and
          // the corners of the zigzag show no gaps.
          segment->transform()->SetLocalScale({V::boltWidth, along.Length() + V::boltWidth, 1});
          // atan2 measures from the x axis while the segment's long side is y, hence the 90
          // degrees taken off. The last piece, from (0.3, 1.4) to (0, 0), points at about -102
          // degrees and is turned to -192.
          segment->transform()->SetLocalRotation(std::atan2(along.y, along.x) * 180.0f / 3.14159265f - 90.0f);
          auto* look = segment->AddComponent<engine::SpriteRenderer>();
          look->sprite = engine::SpriteLibrary::Load(V::boltSprite);
          look->color = V::boltColor;
          look->sortingLayerName = "Nail";
          look->sortingOrder = 70;
        }
        GameObject* glow = GameObject::Create("Glow", &go);
        glow->transform()->SetLocalScale({V::glowSize, V::glowSize, 1});
        auto* light = glow->AddComponent<engine::SpriteRenderer>();
        light->sprite = engine::SpriteLibrary::Load(V::glowSprite);
        light->color = V::glowColor;
        light->sortingLayerName = "Nail";
        // Drawn under the bolt at 70, with the sparks at 71 on top of both.
        light->sortingOrder = 69;
        auto* sparks = go.AddComponent<engine::ParticleSystem>();
        sparks->burstCount = V::thunderSparkCount;
        sparks->maxParticles = V::thunderSparkCount;
        sparks->duration = 0.1f;
        sparks->lifetime = 0.5f;
        sparks->speedMin = 2;
        sparks->speedMax = 6;
        sparks->gravity = {0, -4};
        sparks->startSize = 0.18f;
        sparks->endSize = 0.02f;
        sparks->startColor = V::boltColor;
        sparks->endColor = {0.6f, 0.75f, 1, 0};
        sparks->unscaledTime = true;
        sparks->sortingLayerName = "Nail";
        sparks->sortingOrder = 71;
        go.SetActive(false);
      },
      parent);
}

// An existing controller is returned with its settings untouched. The burst is registered on each
// call regardless, so a later call can still add it if the particle controller appeared in
// between.
game::WoodFlyController* InstallWoodFly() {
  game::WoodFlyController* controller = game::WoodFlyController::Instance();
  if (!controller) {
    // The callback has run by the time Instantiate returns, which is why the captured pointer can
    // be returned below.
    GameObject::Instantiate("WoodFlyController", [&](GameObject& go) {
      controller = go.AddComponent<game::WoodFlyController>();
      controller->woodTemplate = BuildWoodFly;
      controller->randomRange = V::woodRandomRange;
    });
  }
  if (game::ParticleController* particles = game::ParticleController::Instance()) {
    RegisterPlateCompleteBurst(particles->data);
  } else {
    engine::Log::Warning("InstallWoodFly: no particle controller, so no burst where plates leave");
  }
  return controller;
}

}  // namespace content
