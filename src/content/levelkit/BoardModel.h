#pragma once
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry/Path.h"
#include "engine/math/Vector.h"

namespace game {
class Plate;
class PlateGameController;
}  // namespace game

namespace content {

class LevelSandbox;

// A built board reduced to what decides a move: plate outlines with their punched holes, nails in
// holes, and the rule that a plate held by no nail falls and one held by a single nail swings until
// its centre hangs under that nail. A plate balanced on top of its only nail is beyond it. Whether a
// falling or swinging plate catches on a nail or a plate of its layer is physics; by default the model
// expects it to slide off and lets the real game judge, and with `foreseeCollisions` it refuses such
// moves instead.
//
// Obstacles: a saw cuts its plate in two once its hole is empty and no ice covers it, and the
// pieces then hang or fall as plates of their own; a locked hole takes no nail until a plate on its
// way down or round passes over its key; ice keeps the nails and holes under it out of reach until
// enough distinct plates have bumped it; a bomb blows away the first plate of its carrier's layer it
// meets as the carrier swings or falls, with every nail through that plate; a plate pushed by fans
// comes to rest and falls where physics puts it, which the model counts as a risk.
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
    int fans = 0;  // fans on it: where it rests and which way it falls is physics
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
    int key = -1;  // the key that opens a locked hole
  };
  struct Key {
    engine::Vec2 at;  // the bubble's centre
    float radius = 0.45f;
  };
  // A plate cut in two: the pieces lie dormant inside it until the cut.
  struct Saw {
    int plate = -1;
    int hole = -1;  // the hole it waits on, -1 for none
    engine::Vec2 at;
    float radius = 0.45f;  // ice over this circle keeps it waiting
    int pieces[2] = {-1, -1};
  };
  struct Ice {
    engine::geometry::Path outline;
    int bumpsToShatter = 4;  // distinct plates
    uint64_t insideAtStart = 0;  // plates under it as built, which do not count while they stay
  };
  struct Bomb {
    engine::Vec2 at;  // in its carrier's original placement
    float radius = 0.35f;
    std::vector<int> carriers;  // the plate, then the piece it goes to when the plate is cut
  };

  // A plate's place: as built, hanging from the nail in one hole, or gone.
  // A saw's pieces are Dormant until the cut.
  struct Pose {
    enum Kind : signed char { Original, Hanging, Gone, Dormant } kind = Original;
    short pivotHole = -1;
    bool operator==(const Pose&) const = default;
    bool InPlay() const { return kind == Original || kind == Hanging; }
  };
  struct State {
    std::vector<short> nailHole;  // -1: blown away
    std::vector<Pose> poses;
    uint64_t keysUsed = 0, bombsUsed = 0;  // a bit per key or bomb
    std::vector<uint64_t> iceBumpedBy;  // per ice block, a bit per plate that bumped it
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
  // Keys and bombs are tracked in a bit each, and the plates that bumped ice in a bit each.
  static constexpr size_t MaxFired = 64;
  static constexpr size_t MaxPlatesOnIce = 64;
  using HoleSet = std::bitset<MaxHoles>;

  // Reads the sandbox's board as it stands after the level was entered.
  static std::optional<BoardModel> FromSandbox(const LevelSandbox& sandbox, std::string* error);
  // The name the model gives a plate of the built board.
  static std::string LabelOf(const game::Plate& plate);

  bool foreseeCollisions = false;
  std::vector<Plate> plates;
  std::vector<Nail> nails;
  std::vector<Hole> holes;
  std::vector<Key> keys;
  std::vector<Saw> saws;
  std::vector<Ice> ice;
  std::vector<Bomb> bombs;
  State start;

  // Lets the board as built come to rest: false when the model cannot follow it. `start` holds
  // the nails and poses as built on the way in.
  bool SettleStart();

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
  bool HoleIsLocked(int hole, const State& state) const;
  // A tap here hits ice that still stands.
  bool UnderIce(engine::Vec2 point, const State& state) const;
  bool IceStands(int block, const State& state) const;
  // The nails that pass through the plate where it is now.
  std::vector<int> NailsHolding(int plate, const State& state) const { return NailsThrough(plate, state); }
  // The nails that must move before the plate leaves: those through it and, for a plate a saw cuts,
  // the one in the saw's hole.
  std::vector<int> NailsToFree(int plate, const State& state) const;
  // How far the board is from cleared: plates left plus the nails still through them.
  int Remaining(const State& state) const;

 private:
  static Plate ReadPlate(game::Plate& plate, std::string name);
  // Saws and their pieces, keys, ice, bombs and fans of the built board.
  static bool ReadObstacles(BoardModel& model, std::string* error);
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
  // What a plate meets as it falls or swings: keys it passes, ice it bumps, and the plate its bomb
  // blows away. `region` is every place it passes through, `bombPath` where its bomb goes and
  // `carrierPath` where the plate is at each of those steps.
  void Sweep(int plate, const std::vector<engine::geometry::Path>& region, const std::vector<engine::Vec2>& bombPath,
             const std::vector<engine::geometry::Path>& carrierPath, State& state) const;
  void Blow(int plate, State& state) const;
  // The bomb the plate carries now, or -1.
  int BombOn(int plate, const State& state) const;

  mutable std::map<std::pair<int, int>, PoseFacts> facts_;
};

}  // namespace content
