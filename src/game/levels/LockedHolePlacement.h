#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry/Path.h"
#include "engine/math/Vector.h"

namespace game {

// Where the add-hole booster's extra hole may go on one board: wholly on the table, clear of every
// plate as the level starts, of every other hole and of every obstacle. The level tool checks and
// fills descriptions with it, and the game asks it for a level that gives the hole no place.
class LockedHolePlacement {
 public:
  // A plate or an ice block in world units, its rings composed even-odd; named as the level tool
  // names it ("Plate 3", "Ice 1").
  struct Area {
    std::string name;
    engine::geometry::Paths outline;
  };
  // A hole, a nail, a key's bubble, a saw blade, a bomb or a fan.
  struct Round {
    std::string name;
    engine::Vec2 at;
    float radius = 0;
  };

  // The closed look's reach from the hole's centre: the recess with the padlock's badge on its rim.
  static constexpr float Radius = 0.65f;
  // The room the chooser leaves around the hole when the board has it: clear of the wood so that a
  // plate's swing at the start does not cover it, and apart from other holes so that a tap is meant
  // for one of them only. A crowded board gets the hole with the small room.
  static constexpr float RoomyGap = 0.35f, RoomyHoleGap = 0.7f;
  static constexpr float TightGap = 0.1f;
  static constexpr float GridStep = 0.25f;

  engine::Vec2 tableCentre;
  engine::Vec2 tableSize;
  std::vector<Area> plates;
  std::vector<Area> blocks;
  std::vector<Round> taken;

  // Why the extra hole cannot sit at `spot` ("off the table", "under Plate 2 at the start",
  // "on Hole 3"); empty when it can.
  std::string FaultAt(engine::Vec2 spot) const;
  // The free spot nearest to the table's middle, on a grid of GridStep from it; none, with the reason,
  // when the board leaves no room.
  std::optional<engine::Vec2> Choose(std::string* why) const;

 private:
  std::string FaultWith(engine::Vec2 spot, float gap, float holeGap) const;
};

}  // namespace game
