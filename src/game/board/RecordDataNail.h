#pragma once
#include "engine/core/Handle.h"
#include "game/board/RecordDataSceneObject.h"

namespace game {

class Nail;

// A nail's recorder: once its properties are back, the nail clears its bomb debris copy.
class RecordDataNail : public RecordDataSceneObject {
 protected:
  void OnApply() override;

 private:
  engine::Handle<Nail> _nail;
};

}  // namespace game
