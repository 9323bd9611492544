#pragma once
#include "engine/core/Handle.h"
#include "game/board/RecordDataSceneObject.h"

namespace game {

class BombObstacle;

// A bomb's recorder: once its properties are back, the bomb waits on its carrier again, armed.
class RecordDataBomb : public RecordDataSceneObject {
 protected:
  void OnApply() override;

 private:
  engine::Handle<BombObstacle> _bomb;
};

}  // namespace game
