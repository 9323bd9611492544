#include "content/EffectTemplates.h"

#include <algorithm>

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

game::WoodFlyController* InstallWoodFly() {
  game::WoodFlyController* controller = game::WoodFlyController::Instance();
  if (!controller) {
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
