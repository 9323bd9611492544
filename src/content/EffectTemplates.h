#pragma once
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game {
class PlateGameController;
class WoodFlyController;
}  // namespace game

namespace content {

// A flying piece of wood, drawn above the plates; fits engine::Prefab.
engine::GameObject* BuildWoodFly(engine::GameObject* parent);
// The burst where a plate left the view: wood chips flying up, away from the board's top edge (the
// effect is turned round for the bottom edge); fits engine::Prefab.
engine::GameObject* BuildPlateCompleteBurst(engine::GameObject* parent);
// The lightning strike's flash: a bolt coming down onto its origin, a glow and sparks there. Hidden
// until played; fits engine::Prefab.
engine::GameObject* BuildThunderEffect(engine::GameObject* parent);

// Makes the scene's wood flight when there is none yet and registers the plate-complete burst with the
// particle controller (when there is one). Calling it again makes nothing twice. Returns the wood flight.
game::WoodFlyController* InstallWoodFly();

// The values the templates set, named after the fields they go into.
struct EffectTemplateValues {
  static constexpr const char* woodSprite = "Skins/Skin_1/Rect_2x1";
  static constexpr float woodScale = 0.3f;  // the 2 x 1 sprite drawn 0.6 x 0.3
  static constexpr engine::Color woodColor{0.93f, 0.68f, 0.4f, 1};
  static constexpr float woodRandomRange = 0.6f;

  static constexpr int burstCount = 14;
  static constexpr float burstExistTime = 1.0f;
  static constexpr float burstSpreadDegrees = 110;
  static constexpr engine::Color chipStartColor{0.84f, 0.58f, 0.3f, 1};
  static constexpr engine::Color chipEndColor{0.6f, 0.38f, 0.18f, 0};

  static constexpr const char* boltSprite = "Skins/Skin_1/Rect_1x1";
  static constexpr float boltWidth = 0.22f;
  static constexpr engine::Color boltColor{0.92f, 0.96f, 1, 1};
  static constexpr const char* glowSprite = "Skins/Skin_1/Circle";
  static constexpr float glowSize = 2.2f;
  static constexpr engine::Color glowColor{0.75f, 0.85f, 1, 0.7f};
  static constexpr int thunderSparkCount = 18;
};

}  // namespace content
