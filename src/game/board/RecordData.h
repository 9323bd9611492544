#pragma once
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/board/RecordType.h"

namespace game {

class RecordDataSceneObject;

// One object's state in one undo step: a value per recorded kind, in the order they were recorded,
// which is the order they are put back in.
class RecordData {
 public:
  // Absent (monostate) where the object had nothing of that kind: no body, no collider, the root.
  using Value = std::variant<std::monostate, PoseData, BodyData, engine::Handle<engine::Transform>, ColliderData, bool>;

  explicit RecordData(RecordDataSceneObject* source);

  // A later value of the same kind takes the earlier one's place.
  void Set(RecordType type, Value value);
  const std::vector<std::pair<RecordType, Value>>& dictRecordValue() const { return _dictRecordValue; }
  const Value* Find(RecordType type) const;
  RecordDataSceneObject* sourceObject() const { return sourceObject_.Get(); }

  // Puts this state back, unless its recorder or its object has gone since.
  void Apply() const;

 private:
  std::vector<std::pair<RecordType, Value>> _dictRecordValue;
  engine::Handle<RecordDataSceneObject> sourceObject_;
};

}  // namespace game
