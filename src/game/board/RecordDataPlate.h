#pragma once
#include "engine/core/Handle.h"
#include "game/board/RecordDataSceneObject.h"

namespace game {

class Plate;

// A plate's recorder: once its properties are back, the plate clears its bomb debris copy.
class RecordDataPlate : public RecordDataSceneObject {
 protected:
  void OnApply() override;

 private:
  engine::Handle<Plate> _plate;
};

}  // namespace game
