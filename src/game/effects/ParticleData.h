#pragma once
#include "engine/core/Prefab.h"

namespace game {

// A pooled effect: the template it is made from and how long an instance lives before it goes back.
struct ParticleData {
  engine::Prefab particleSystemTemplate;
  float existTime = 1;
};

}  // namespace game
