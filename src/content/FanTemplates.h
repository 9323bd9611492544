#pragma once
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content {

// Templates of fans and wind; each fits engine::Prefab.
// The fan placeholder a level description's fan add-on is read into: a fan picture, an editing ring
// and a selection box.
engine::GameObject* BuildFanPlaceholder(engine::GameObject* parent);
// The holder of one plate's fans (the board's fan group), carrying the push of them all.
engine::GameObject* BuildFanHolder(engine::GameObject* parent);
// A fan: a ring housing, three blades that turn, and streaks of air blowing the way it pushes.
engine::GameObject* BuildFan(engine::GameObject* parent);
// A wind area blowing along its right axis on plates of every layer.
engine::GameObject* BuildWindzone(engine::GameObject* parent);
// An area that lifts plates of every layer straight up, with drag, however its parent turns.
engine::GameObject* BuildAreaForceZone(engine::GameObject* parent);

// The values the templates set, named after the fields they go into.
struct FanTemplateValues {
  // A fan blows along its right axis. Mostly sideways on a plate that stays on two nails: the plate
  // sways and leans a little; on one nail it swings round until the push and its weight balance; freed,
  // it falls away the fan's way.
  static constexpr engine::Vec2 force{500, 0};
  static constexpr float fanDiameter = 0.7f;
  static constexpr float bladeDegreesPerSecond = 720;
  static constexpr engine::Color housingColor{0.3f, 0.45f, 0.55f, 1};
  static constexpr engine::Color bladeColor{0.86f, 0.93f, 0.97f, 1};
  static constexpr engine::Color airColor{1, 1, 1, 0.95f};
  static constexpr float airPerSecond = 20;
  static constexpr float airSpeed = 3;
  static constexpr float selectRadius = 0.4f;

  static constexpr engine::Vec2 windSize{4, 3};
  static constexpr float windForce = 60;
  static constexpr float windMultiY = 1;
  static constexpr engine::Vec2 liftSize{3, 4};
  static constexpr float liftMagnitude = 40;
  static constexpr float liftDrag = 0.5f;
  static constexpr float liftAngularDrag = 0.2f;
};

}  // namespace content
