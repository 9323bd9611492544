/*
 * Builds the rich-text level caption and writes it on the Text beside it; without a level
 * controller or a Text nothing changes.
 */
#include "game/screens/LevelText.h"

#include "engine/ui/Text.h"
#include "game/levels/LevelController.h"

namespace game {

std::string LevelText::Caption(int level) { return "Level <color=#73EB4A>" + std::to_string(level) + "</color>"; }

void LevelText::Refresh() {
  const LevelController* levels = LevelController::Instance();
  engine::Text* text = GetComponent<engine::Text>();
  if (levels && text) text->text = Caption(levels->CurrentLevel());
}

}  // namespace game
