#pragma once
#include <map>
#include <vector>

#include "game/effects/ParticleData.h"
#include "game/effects/ParticleType.h"

namespace game {

// The effect table, stored as parallel key and value lists so a template can list it, and read
// through a map.
class ParticleDataDictionary {
 public:
  std::vector<ParticleType> keys;
  std::vector<ParticleData> values;

  // Rebuilds the map pair by pair up to the shorter list.
  void OnAfterDeserialize();
  // Rewrites the lists from the map.
  void OnBeforeSerialize();

  void Set(ParticleType type, ParticleData data) { map_[type] = std::move(data); }
  // Null when the type has no entry.
  const ParticleData* Find(ParticleType type) const;

 private:
  std::map<ParticleType, ParticleData> map_;
};

}  // namespace game
