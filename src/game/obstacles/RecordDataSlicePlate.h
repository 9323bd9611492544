#pragma once
#include "engine/core/Handle.h"
#include "game/board/RecordDataSceneObject.h"

namespace game {

class SlicePlate;

// A sawn plate's recorder: once its properties are back, the plate is whole again and its pieces
// inert inside it.
class RecordDataSlicePlate : public RecordDataSceneObject {
 protected:
  void OnApply() override;

 private:
  engine::Handle<SlicePlate> _slicePlate;
};

}  // namespace game
