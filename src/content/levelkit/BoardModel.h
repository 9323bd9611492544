#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry/Path.h"
#include "engine/math/Vector.h"

namespace content {

class LevelSandbox;

// A built board reduced to what decides a move: plate outlines with their punched holes, nails in
// holes, and the rule that a plate held by no nail falls and one held by a single nail swings until
// its centre hangs under that nail. Moves the rules cannot foresee with confidence (a plate that
// would fall or swing into a nail or a plate of its layer, one balanced on its nail) are refused, so
// what the model allows the real game does.
class BoardModel {
 public:
  struct PunchedHole {
    engine::Vec2 local;  // in the plate's original placement, world units
    float radius = 0.5f;
  };
  struct Plate {
    std::string name;
    int layer = 1;
    engine::geometry::Path outline;  // world, original placement
    std::vector<PunchedHole> holes;
    engine::Vec2 centroid;
  };
  struct Nail {
    std::string name;
    float radius = 0.44f;  // of its collider
    bool unremovable = false;
    int hole = -1;
  };
  struct Hole {
    engine::Vec2 at;
    bool locked = false;
  };

  // A plate's place: as built, hanging from the nail in one hole, or gone.
  struct Pose {
    enum Kind : signed char { Original, Hanging, Gone } kind = Original;
    short pivotHole = -1;
    bool operator==(const Pose&) const = default;
  };
  struct State {
    std::vector<short> nailHole;
    std::vector<Pose> poses;
    bool operator==(const State&) const = default;
    bool Won() const;
    size_t Hash() const;
  };
  struct Move {
    int nail = -1;
    int hole = -1;
    bool operator==(const Move&) const = default;
  };
  enum class Outcome { Done, NotAllowed, Unforeseeable };

  // Reads the sandbox's board as it stands after the level was entered.
  static std::optional<BoardModel> FromSandbox(const LevelSandbox& sandbox, std::string* error);

  std::vector<Plate> plates;
  std::vector<Nail> nails;
  std::vector<Hole> holes;
  State start;

  // The moves a player can make now: a removable nail into a free hole it can reach.
  std::vector<Move> Moves(const State& state) const;
  // The state after the move, with every fall and swing it starts.
  Outcome Apply(const State& state, Move move, State& out) const;

  // The plate's outline where its pose puts it.
  engine::geometry::Path OutlineOf(int plate, const State& state) const;
  bool Covers(int plate, const State& state, engine::Vec2 point) const;
  bool HoleIsFree(int hole, const State& state) const;

 private:
  // Where a plate's point goes in a pose.
  engine::Vec2 Place(int plate, const Pose& pose, engine::Vec2 original) const;
  float HangingAngle(int plate, engine::Vec2 pivot) const;
  std::vector<int> NailsThrough(int plate, const State& state) const;
  bool Settle(State& state) const;
};

}  // namespace content
