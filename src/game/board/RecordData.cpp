/*
 * Keeps one object's recorded values as a short list of kind and value pairs, which Set and Find
 * search from the front. Apply passes the whole record back to the recorder it came from.
 */
#include "game/board/RecordData.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/board/RecordDataSceneObject.h"

namespace game {

RecordData::RecordData(RecordDataSceneObject* source) : sourceObject_(source) {}

void RecordData::Set(RecordType type, Value value) {
  const auto found = std::find_if(_dictRecordValue.begin(), _dictRecordValue.end(),
                                  [type](const auto& entry) { return entry.first == type; });
  if (found != _dictRecordValue.end()) {
    found->second = std::move(value);
  } else {
    _dictRecordValue.emplace_back(type, std::move(value));
  }
}

const RecordData::Value* RecordData::Find(RecordType type) const {
  for (const auto& [kind, value] : _dictRecordValue) {
    if (kind == type) return &value;
  }
  return nullptr;
}

void RecordData::Apply() const {
  RecordDataSceneObject* source = sourceObject_.Get();
  // An object marked for destruction can still be reached through the handle, so the mark is
  // checked separately.
  if (!source || !source->gameObject() || source->gameObject()->IsDestroyMarked()) return;
  source->Apply(*this);
}

}  // namespace game
