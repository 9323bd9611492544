#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class LevelDataParser;

// The description scene's starter: reads the level controller's current description into the board
// and has the board generated and started.
class LoadLevelFromResourceHelper : public engine::Component {
 public:
  engine::Handle<LevelDataParser> levelDataParser;

 protected:
  void Start() override;
};

}  // namespace game
