#pragma once
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry/Path.h"
#include "engine/math/Vector.h"

namespace content {

class LevelSandbox;

// A built board reduced to what decides a move: plate outlines with their punched holes, nails in
// holes, and the rule that a plate held by no nail falls and one held by a single nail swings until
// its centre hangs under that nail. A plate balanced on top of its only nail is beyond it. Whether a
// falling or swinging plate catches on a nail or a plate of its layer is physics; by default the model
// expects it to slide off and lets the real game judge, and with `foreseeCollisions` it refuses such
// moves instead.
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

  static constexpr size_t MaxHoles = 128;
  using HoleSet = std::bitset<MaxHoles>;

  // Reads the sandbox's board as it stands after the level was entered.
  static std::optional<BoardModel> FromSandbox(const LevelSandbox& sandbox, std::string* error);

  bool foreseeCollisions = false;
  std::vector<Plate> plates;
  std::vector<Nail> nails;
  std::vector<Hole> holes;
  State start;

  // The moves worth making now: a removable nail that goes through a plate still in play, into a free
  // hole. A nail through no plate is never moved: it would only trade one free hole for another. With
  // `noRepin`, holes where the nail would go back through a plate still in play are left out too.
  std::vector<Move> Moves(const State& state, bool noRepin = false) const;
  // The state after the move, with every fall and swing it starts. `risks` counts the falls and
  // swings that would meet a nail or a plate of their layer on the way (the lenient model lets them
  // through).
  Outcome Apply(const State& state, Move move, State& out, int* risks = nullptr) const;

  // The plate's outline where its pose puts it.
  engine::geometry::Path OutlineOf(int plate, const State& state) const;
  bool Covers(int plate, const State& state, engine::Vec2 point) const;
  bool HoleIsFree(int hole, const State& state) const;
  // The nails that pass through the plate where it is now.
  std::vector<int> NailsHolding(int plate, const State& state) const { return NailsThrough(plate, state); }
  // How far the board is from cleared: plates left plus the nails still through them.
  int Remaining(const State& state) const;

 private:
  struct PoseFacts {
    HoleSet covered;  // holes the plate's wood covers
    HoleSet aligned;  // holes a nail in which passes through one of the plate's punched holes
  };
  const PoseFacts& FactsOf(int plate, const Pose& pose) const;
  HoleSet Occupied(const State& state) const;
  bool CoversSlow(int plate, const Pose& pose, engine::Vec2 point) const;
  // Where a plate's point goes in a pose.
  engine::Vec2 Place(int plate, const Pose& pose, engine::Vec2 original) const;
  float HangingAngle(int plate, engine::Vec2 pivot) const;
  std::vector<int> NailsThrough(int plate, const State& state) const;
  bool Settle(State& state, int* risks = nullptr) const;

  mutable std::map<std::pair<int, int>, PoseFacts> facts_;
};

}  // namespace content
