/*
 * Converts between the editable lists and the map that lookups use; list edits reach Find only
 * after OnAfterDeserialize.
 */
#include "game/effects/ParticleDataDictionary.h"

#include <algorithm>

namespace game {

void ParticleDataDictionary::OnAfterDeserialize() {
  map_.clear();
  const size_t count = std::min(keys.size(), values.size());
  // A repeated key keeps its last value, and 3 keys with 2 values load 2 pairs.
  for (size_t i = 0; i < count; ++i) map_[keys[i]] = values[i];
}

void ParticleDataDictionary::OnBeforeSerialize() {
  keys.clear();
  values.clear();
  for (const auto& [type, data] : map_) {
    keys.push_back(type);
    values.push_back(data);
  }
}

const ParticleData* ParticleDataDictionary::Find(ParticleType type) const {
  const auto it = map_.find(type);
  return it == map_.end() ? nullptr : &it->second;
}

}  // namespace game
