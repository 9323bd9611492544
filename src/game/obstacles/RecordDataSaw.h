#pragma once
#include "engine/core/Handle.h"
#include "game/board/RecordDataSceneObject.h"

namespace game {

class SawObstacle;

// A saw's recorder: once its pose and active flag are back, the saw is re-armed at rest.
class RecordDataSaw : public RecordDataSceneObject {
 protected:
  void OnApply() override;

 private:
  engine::Handle<SawObstacle> _sawObstacle;
};

}  // namespace game
