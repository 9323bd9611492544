/*
 * Builds a flat geometric copy of a loaded level and plays nail moves on it by computing shapes
 * rather than running physics. FromSandbox reads holes, nails, plates and obstacles in that order,
 * then settles the start position. What changes in play sits in a State: a hole per nail, a pose
 * per plate, and bit masks for keys, bombs and ice. Apply copies a State, moves one nail and hands
 * the copy to Settle, which repeats cuts, falls and swings until a pass changes nothing. Plate
 * outlines stay as built, and positions are worked out from the pose when needed. The facts_ cache
 * depends on plates, holes and nails, so SettleStart must run again after these change.
 */
#include "content/levelkit/BoardModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "content/levelkit/LevelSandbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Transform.h"
#include "engine/geometry/PathMath.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/PlateHoleMask.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/BombObstacle.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/FanHolder.h"
#include "game/obstacles/FrozenObstacle.h"
#include "game/obstacles/KeyObstacle.h"
#include "game/obstacles/SawObstacle.h"
#include "game/obstacles/SlicePlate.h"

namespace content {
namespace {

using engine::Vec2;
using engine::geometry::Path;

// A nail sits in a punched hole when its centre is this close to the hole's (its collider is a little
// smaller than the hole, and a plate settles onto its nails by a few hundredths).
constexpr float AlignSlack = 0.05f;
// What a hole's sensor sees around its centre.
constexpr float HoleSensorRadius = 0.1f;
// Depth of the fall sweep: beyond the view and its catchers.
constexpr float FallDepth = 40;
// Settle refuses to foresee a swing longer than this.
constexpr float MaxSwingDegrees = 170;
// Spacing of the sampled outlines along a swing: 90 degrees gives ceil(22.5) = 23 steps of about
// 3.9 degrees.
constexpr float SwingStepDegrees = 4;
// A plate whose centre lies closer than this to its only nail does not swing.
constexpr float BalancedRadius = 0.05f;
// A falling plate that lands on a nail closer than this to under its centre balances there.
constexpr float CatchRadius = 0.4f;
// A tap this close to ice still hits it.
constexpr float IceMargin = 0.1f;
// Steps along which a bomb's way is followed.
constexpr float BombFallStep = 0.15f;
// Bomb and carrier are compared step by step to see which touches something first, so this spacing
// decides how closely that order is resolved.
constexpr float BombSwingStepDegrees = 1;

// Positive angles turn counter-clockwise: (1, 0) about the origin by pi / 2 becomes (0, 1).
Vec2 Rotate(Vec2 p, Vec2 pivot, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 d = p - pivot;
  return {pivot.x + c * d.x - s * d.y, pivot.y + s * d.x + c * d.y};
}

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a, zero when the three are in line.
double Cross(Vec2 o, Vec2 a, Vec2 b) { return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x); }

// Counts proper crossings only. A shared end point or an overlap along one line makes a cross
// product zero and gives false, so (0, 0)-(2, 0) and (1, 0)-(1, 1) do not cross.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// An empty path touches nothing; the check also protects the reads of a[0] and b[0] below.
bool PolygonsTouch(const Path& a, const Path& b) {
  if (a.empty() || b.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    }
  }
  // With no edges crossing, the polygons are either apart or one lies inside the other, so testing
  // one corner of each is enough.
  return engine::geometry::PointInPolygon(a, b[0]) || engine::geometry::PointInPolygon(b, a[0]);
}

// The containment test is needed because a centre deep inside a large polygon can be further than
// the radius from its edges.
bool CircleTouchesPolygon(const Path& path, Vec2 centre, float radius) {
  return engine::geometry::PointInPolygon(path, centre) || engine::geometry::DistanceToEdges(path, centre) < radius;
}

// Everything a polygon passes through when it drops straight down.
std::vector<Path> FallSweep(const Path& path) {
  // The swept area is kept as overlapping pieces instead of one merged outline: the polygon itself
  // plus a parallelogram under each edge. A four-cornered plate gives five pieces, and touching
  // one of them means touching the sweep.
  std::vector<Path> pieces{path};
  const Vec2 down{0, -FallDepth};
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 a = path[i], b = path[(i + 1) % path.size()];
    pieces.push_back({a, b, b + down, a + down});
  }
  return pieces;
}

// The punched holes of the plate itself, not those of pieces it carries.
std::vector<const game::PlateHoleMask*> OwnMasks(game::Plate& plate) {
  std::vector<const game::PlateHoleMask*> out;
  for (const game::PlateHoleMask* mask : plate.gameObject()->GetComponentsInChildren<game::PlateHoleMask>(true)) {
    // Climbs to the nearest ancestor that is a plate. A mask under a nested piece stops at that
    // piece and is left out here.
    const engine::Transform* t = mask->transform()->parent();
    while (t && !t->gameObject()->GetComponent<game::Plate>()) t = t->parent();
    if (t && t->gameObject() == plate.gameObject()) out.push_back(mask);
  }
  return out;
}

}  // namespace

// A state with no poses counts as won, since none_of is true for an empty range.
bool BoardModel::State::Won() const {
  return std::none_of(poses.begin(), poses.end(), [](const Pose& p) { return p.InPlay(); });
}

// Mixes the fields in a fixed order by xor and multiply, so states with equal fields hash alike. A
// field added to State that affects play belongs here too, or states differing in it will collide.
size_t BoardModel::State::Hash() const {
  size_t h = 1469598103934665603ull;
  auto mix = [&h](size_t v) { h = (h ^ v) * 1099511628211ull; };
  // Adding 1 maps the "no hole" value -1 to 0 before the cast to an unsigned type.
  for (short hole : nailHole) mix(static_cast<size_t>(hole + 1));
  // The factor 4099 keeps kind and pivot apart while there are fewer than 4099 holes: kind 1 with
  // hole 3 gives 4103, which kind 0 cannot reach.
  for (const Pose& p : poses) mix(static_cast<size_t>(p.kind) * 4099 + static_cast<size_t>(p.pivotHole + 1));
  mix(static_cast<size_t>(keysUsed));
  mix(static_cast<size_t>(bombsUsed));
  for (uint64_t bumped : iceBumpedBy) mix(static_cast<size_t>(bumped));
  return h;
}

// Takes the plate as it stands in the scene, in world coordinates. The centroid allows for punched
// holes because HangingAngle and the fall test depend on where the weight really is.
BoardModel::Plate BoardModel::ReadPlate(game::Plate& plate, std::string name) {
  Plate p;
  p.name = std::move(name);
  p.layer = plate.layer;
  const engine::Transform* t = plate.transform();
  for (Vec2 local : plate.GetBiggestPart()) p.outline.push_back(t->TransformPoint({local, 0}).xy());
  double area = std::abs(engine::geometry::SignedArea(p.outline));
  Vec2 weighted;
  {
    // The outline's own centre, then the punched holes taken out of it.
    double cx = 0, cy = 0, a2 = 0;
    // Shoelace sums: a2 is twice the signed area, and dividing by 3 * a2 gives the centre for
    // either winding, as the signs cancel. For the unit square a2 = 2 and cx = 3, so x = 3 / 6 =
    // 0.5.
    for (size_t i = 0; i < p.outline.size(); ++i) {
      const Vec2 u = p.outline[i], v = p.outline[(i + 1) % p.outline.size()];
      const double c = double(u.x) * v.y - double(v.x) * u.y;
      a2 += c;
      cx += (u.x + v.x) * c;
      cy += (u.y + v.y) * c;
    }
    weighted = a2 != 0 ? Vec2{float(cx / (3 * a2)), float(cy / (3 * a2))} : Vec2{};
  }
  // Area times centre, from which each hole takes its share. An area of 4 centred on x = 0 with a
  // hole of radius 0.5 at x = 1 leaves -0.785 / 3.215, so the centroid moves to about -0.24, away
  // from the hole.
  Vec2 moment = weighted * static_cast<float>(area);
  for (const game::PlateHoleMask* mask : OwnMasks(plate)) {
    // Despite its name, `local` receives the mask's world position, the same frame as the outline.
    // Place relies on this when it turns both about a board hole.
    PunchedHole hole{mask->transform()->position().xy(), mask->transform()->localScale().x / 2};
    const double holeArea = std::numbers::pi * hole.radius * hole.radius;
    moment = moment - hole.local * static_cast<float>(holeArea);
    area -= holeArea;
    p.holes.push_back(hole);
  }
  // If the holes add up to the whole area or more, the outline's own centre is used, which avoids
  // dividing by zero or a negative area.
  p.centroid = area > 0 ? moment / static_cast<float>(area) : weighted;
  return p;
}

// The label doubles as a lookup key: ReadObstacles finds plates by comparing it, so plates must be
// stored and searched under the same LabelOf result.
std::string BoardModel::LabelOf(const game::Plate& plate) {
  // Every saw plate's pieces share their names: a piece is named after the plate it was cut from.
  for (const game::SlicePlate* slice : engine::SceneManager::FindObjectsOfType<game::SlicePlate>(true)) {
    for (size_t i = 0; i < slice->splitSplates.size(); ++i) {
      if (slice->splitSplates[i].Get() == &plate) return slice->name() + " piece " + std::to_string(i + 1);
    }
  }
  return plate.name();
}

// Needs holes and plates already read. Saws come first because they append their pieces to
// model.plates and because bombs and fans look through model.saws. Returns false at the first
// obstacle the model cannot represent.
bool BoardModel::ReadObstacles(BoardModel& model, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // Scene objects are tied to model holes by position, not by identity; the first hole within 0.05
  // wins, and -1 means none.
  auto holeAt = [&model](Vec2 at) {
    for (size_t i = 0; i < model.holes.size(); ++i) {
      if (Vec2::Distance(model.holes[i].at, at) < 0.05f) return static_cast<int>(i);
    }
    return -1;
  };
  auto plateNamed = [&model](const std::string& name) {
    for (size_t p = 0; p < model.plates.size(); ++p) {
      if (model.plates[p].name == name) return static_cast<int>(p);
    }
    return -1;
  };
  // The dynamic_cast yields null for a missing or non-circular collider, and then the caller's
  // current value is kept.
  auto radiusOf = [](const engine::Collider2D* collider, float fallback) {
    const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider);
    return circle ? circle->radius() * std::abs(circle->transform()->lossyScale().x) : fallback;
  };
  // The piece a fan or a bomb goes to when its plate is cut: the one nearest to it.
  auto nearestPiece = [&model](const Saw& saw, Vec2 at) {
    float best = 1e30f;
    int found = saw.pieces[0];
    for (int piece : saw.pieces) {
      const Path& outline = model.plates[static_cast<size_t>(piece)].outline;
      // A point inside a piece counts as distance 0. The strict comparison below gives a tie to
      // the first piece.
      const float d = engine::geometry::PointInPolygon(outline, at) ? 0 : engine::geometry::DistanceToEdges(outline, at);
      if (d < best) {
        best = d;
        found = piece;
      }
    }
    return found;
  };
  for (const game::SawObstacle* saw : engine::SceneManager::FindObjectsOfType<game::SawObstacle>()) {
    // Just the first entry of slicePlates is modelled for a saw.
    if (saw->activated || saw->slicePlates.empty() || !saw->slicePlates.front()) continue;
    game::SlicePlate* slice = saw->slicePlates.front().Get();
    Saw cut;
    cut.plate = plateNamed(LabelOf(*slice));
    if (cut.plate < 0) return fail("the plate " + slice->name() + " that a saw cuts is not on the board");
    if (slice->splitSplates.size() != 2 || !slice->splitSplates[0] || !slice->splitSplates[1]) {
      return fail(slice->name() + " has no two pieces to fall apart into");
    }
    cut.at = saw->transform()->position().xy();
    cut.radius = radiusOf(saw->sawCollider.Get(), cut.radius);
    // With no hole to wait for, the saw gets -1, and Settle then lets it cut as soon as no ice
    // covers it.
    cut.hole = saw->nailHoleToCheck ? holeAt(saw->nailHoleToCheck->transform()->position().xy()) : -1;
    for (size_t i = 0; i < 2; ++i) {
      game::Plate& piece = *slice->splitSplates[i].Get();
      // The index is taken before the push. With five plates on the board the pieces become 5 and
      // 6, and the matching push to start.poses keeps both lists parallel.
      cut.pieces[i] = static_cast<int>(model.plates.size());
      model.plates.push_back(ReadPlate(piece, LabelOf(piece)));
      model.start.poses.push_back({});
    }
    model.saws.push_back(cut);
  }
  for (const game::KeyObstacle* key : engine::SceneManager::FindObjectsOfType<game::KeyObstacle>()) {
    if (key->activated || !key->lockHole) continue;
    const int hole = holeAt(key->lockHole->transform()->position().xy());
    if (hole < 0) return fail("a key opens a hole that is not on the board");
    // The key's index is also its bit in State::keysUsed, which is how HoleIsLocked tests it.
    model.holes[static_cast<size_t>(hole)].key = static_cast<int>(model.keys.size());
    model.holes[static_cast<size_t>(hole)].locked = key->lockHole->isLocked;
    Key k;
    k.at = key->transform()->position().xy();
    k.radius = radiusOf(key->keyCollider.Get(), k.radius);
    model.keys.push_back(k);
  }
  for (const game::FrozenObstacle* block : engine::SceneManager::FindObjectsOfType<game::FrozenObstacle>()) {
    if (block->IsShattered() || !block->boxCollider) continue;
    const engine::Transform* t = block->boxCollider->transform();
    const Vec2 half = block->boxCollider->size() * 0.5f, offset = block->boxCollider->offset();
    Ice ice;
    // The corners are transformed one by one, so a rotated or scaled box keeps its true outline.
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
      ice.outline.push_back(t->TransformPoint({corner + offset, 0}).xy());
    }
    // Counts what is left to break: three entries at level 1 leave two bumps, and IceStands holds
    // until two different plates have bumped it.
    ice.bumpsToShatter = static_cast<int>(block->brokeObject.size()) - block->currentBrokeLevel;
    model.ice.push_back(std::move(ice));
  }
  for (const game::BombObstacle* bomb : engine::SceneManager::FindObjectsOfType<game::BombObstacle>()) {
    if (bomb->exploded) continue;
    const engine::Transform* up = bomb->transform()->parent();
    const game::BombDesignHelper* helper = up ? up->gameObject()->GetComponent<game::BombDesignHelper>() : nullptr;
    const game::Plate* carrier = helper ? helper->parentPlate.Get() : nullptr;
    const int plate = carrier ? plateNamed(LabelOf(*carrier)) : -1;
    if (plate < 0) return fail("a bomb rides on no plate of the board");
    Bomb b;
    b.at = bomb->transform()->position().xy();
    b.radius = radiusOf(bomb->bombCollider.Get(), b.radius);
    b.carriers.push_back(plate);
    // The order of carriers matters: the whole plate first, then the piece that inherits the bomb.
    // BombOn picks the first one in play.
    for (const Saw& saw : model.saws) {
      if (saw.plate == plate) b.carriers.push_back(nearestPiece(saw, b.at));
    }
    model.bombs.push_back(std::move(b));
  }
  for (const game::FanHolder* holder : engine::SceneManager::FindObjectsOfType<game::FanHolder>()) {
    const engine::Transform* t = holder->transform()->parent();
    while (t && !t->gameObject()->GetComponent<game::Plate>()) t = t->parent();
    const int plate = t ? plateNamed(LabelOf(*t->gameObject()->GetComponent<game::Plate>())) : -1;
    // A fan on no known plate is skipped, unlike a bomb, which fails the read; fans merely add to
    // the risk count in Settle.
    if (plate < 0) continue;
    model.plates[static_cast<size_t>(plate)].fans += static_cast<int>(holder->fans.size());
    for (const Saw& saw : model.saws) {
      if (saw.plate != plate) continue;
      for (const auto& fan : holder->fans) {
        if (fan) ++model.plates[static_cast<size_t>(nearestPiece(saw, fan->transform()->position().xy()))].fans;
      }
    }
  }
  // Keys and bombs are one bit each in 64-bit masks, and shifting by 64 or more would be
  // undefined.
  if (model.keys.size() > MaxFired || model.bombs.size() > MaxFired) return fail("more than 64 keys or bombs");
  // The ice masks hold one bit per plate, and the saw pieces added above count towards the limit.
  if (!model.ice.empty() && model.plates.size() > MaxPlatesOnIce) return fail("more than 64 plates on a board with ice");
  return true;
}

// Returns nullopt with a reason in `error`, if given, as soon as something cannot be modelled. The
// order is fixed: nails are matched to holes already read, and obstacles to holes and plates.
std::optional<BoardModel> BoardModel::FromSandbox(const LevelSandbox& sandbox, std::string* error) {
  const game::PlateGameController* board = sandbox.Board();
  if (!board) {
    if (error) *error = "no board";
    return std::nullopt;
  }
  BoardModel model;
  for (const auto& handle : board->nailHoles) {
    const game::NailHole* hole = handle.Get();
    // Skipping inactive holes means a model hole index need not equal its index in
    // board->nailHoles.
    if (!hole || !hole->gameObject()->activeInHierarchy()) continue;
    if (model.holes.size() >= MaxHoles) {
      if (error) *error = "more than " + std::to_string(MaxHoles) + " holes";
      return std::nullopt;
    }
    model.holes.push_back({hole->transform()->position().xy(), hole->isLocked});
  }
  auto holeAt = [&model](Vec2 at) {
    for (size_t i = 0; i < model.holes.size(); ++i) {
      if (Vec2::Distance(model.holes[i].at, at) < 0.05f) return static_cast<int>(i);
    }
    return -1;
  };
  if (board->nailHolder) {
    for (const auto& child : board->nailHolder->children()) {
      const game::Nail* nail = child->GetComponent<game::Nail>();
      if (!nail) continue;
      Nail n;
      n.name = child->name();
      n.unremovable = nail->IsUnRemoveable();
      if (nail->collider2d) n.radius = nail->collider2d->radius() * child->transform()->lossyScale().x;
      n.hole = holeAt(child->transform()->position().xy());
      if (n.hole < 0) {
        if (error) *error = n.name + " is in no hole";
        return std::nullopt;
      }
      model.nails.push_back(n);
      // start.nailHole runs parallel to nails, so both pushes must stay together.
      model.start.nailHole.push_back(static_cast<short>(n.hole));
    }
  }
  for (const auto& handle : board->plates) {
    game::Plate* plate = handle.Get();
    if (!plate) continue;
    model.plates.push_back(ReadPlate(*plate, LabelOf(*plate)));
    model.start.poses.push_back({});
  }
  if (!ReadObstacles(model, error)) return std::nullopt;
  if (!model.SettleStart()) {
    if (error) *error = "the board does not come to rest in a way the model can follow";
    return std::nullopt;
  }
  return model;
}

// Prepares the start state and plays it to rest. Pieces must be made Dormant before the ice check,
// which considers plates in their Original pose.
bool BoardModel::SettleStart() {
  facts_.clear();
  start.poses.resize(plates.size());
  start.iceBumpedBy.assign(ice.size(), 0);
  for (const Saw& saw : saws) {
    for (int piece : saw.pieces) {
      if (piece >= 0) start.poses[static_cast<size_t>(piece)] = {Pose::Dormant, -1};
    }
  }
  // Ice counts a plate when it first comes in, so plates under it as built do not count.
  for (Ice& block : ice) {
    block.insideAtStart = 0;
    for (size_t p = 0; p < plates.size() && p < MaxPlatesOnIce; ++p) {
      if (start.poses[p].kind == Pose::Original && PolygonsTouch(plates[p].outline, block.outline)) block.insideAtStart |= uint64_t{1} << p;
    }
  }
  // The start can change here before a move is made: a plate with no nail falls, and a saw with
  // nothing to wait for cuts.
  return Settle(start);
}

// Gives the turn from the built position that brings the centroid straight below the pivot. A
// centroid within BalancedRadius of the pivot needs none.
float BoardModel::HangingAngle(int plate, Vec2 pivot) const {
  const Vec2 d = plates[static_cast<size_t>(plate)].centroid - pivot;
  if (d.Length() < BalancedRadius) return 0;
  // Straight down is -90 degrees. A centroid to the right of the pivot (0 degrees) needs -90, and
  // one to the left (180) gives -270, which the loops below bring to +90, the short way round.
  float angle = static_cast<float>(-std::numbers::pi / 2 - std::atan2(d.y, d.x));
  while (angle > std::numbers::pi) angle -= static_cast<float>(2 * std::numbers::pi);
  while (angle <= -std::numbers::pi) angle += static_cast<float>(2 * std::numbers::pi);
  return angle;
}

// Turns from the built position each time, so one pivot describes a hanging plate completely and
// rounding does not build up. A Hanging pose must carry a valid pivotHole.
Vec2 BoardModel::Place(int plate, const Pose& pose, Vec2 original) const {
  if (pose.kind != Pose::Hanging) return original;
  const Vec2 pivot = holes[static_cast<size_t>(pose.pivotHole)].at;
  return Rotate(original, pivot, HangingAngle(plate, pivot));
}

Path BoardModel::OutlineOf(int plate, const State& state) const {
  const Pose& pose = state.poses[static_cast<size_t>(plate)];
  Path out;
  for (Vec2 p : plates[static_cast<size_t>(plate)].outline) out.push_back(Place(plate, pose, p));
  return out;
}

const BoardModel::PoseFacts& BoardModel::FactsOf(int plate, const Pose& pose) const {
  // Poses that are not Hanging share the key -1, so call this just for plates in play: facts
  // computed for a Gone plate would be stored as the Original pose's, with nothing covered. Where
  // the nails are is no part of the facts, which lets many states share one entry.
  const std::pair<int, int> key{plate, pose.kind == Pose::Hanging ? pose.pivotHole : -1};
  const auto found = facts_.find(key);
  if (found != facts_.end()) return found->second;
  PoseFacts facts;
  const Plate& p = plates[static_cast<size_t>(plate)];
  // The first nail's radius stands for every nail in the alignment test.
  const float nailRadius = nails.empty() ? 0.44f : nails.front().radius;
  for (size_t h = 0; h < holes.size(); ++h) {
    const Vec2 at = holes[h].at;
    if (CoversSlow(plate, pose, at)) facts.covered.set(h);
    for (const PunchedHole& hole : p.holes) {
      // The nail has to fit inside the punched hole: with radius 0.5 and a nail of 0.44, the
      // centres may be up to 0.06 + 0.05 = 0.11 apart.
      if (Vec2::Distance(Place(plate, pose, hole.local), at) <= hole.radius - nailRadius + AlignSlack) {
        facts.aligned.set(h);
        break;
      }
    }
  }
  return facts_.emplace(key, facts).first->second;
}

BoardModel::HoleSet BoardModel::Occupied(const State& state) const {
  HoleSet occupied;
  for (short hole : state.nailHole) {
    if (hole >= 0) occupied.set(static_cast<size_t>(hole));
  }
  return occupied;
}

// Matches the plate's lined-up holes with where the nails are now. One nail can be listed for
// several plates stacked on it.
std::vector<int> BoardModel::NailsThrough(int plate, const State& state) const {
  std::vector<int> out;
  const HoleSet& aligned = FactsOf(plate, state.poses[static_cast<size_t>(plate)]).aligned;
  for (size_t n = 0; n < nails.size(); ++n) {
    if (state.nailHole[n] >= 0 && aligned.test(static_cast<size_t>(state.nailHole[n]))) out.push_back(static_cast<int>(n));
  }
  return out;
}

// Adds the nail a saw is waiting on, since pulling it lets the plate be cut even though it may not
// pass through the plate. The search avoids listing a nail twice.
std::vector<int> BoardModel::NailsToFree(int plate, const State& state) const {
  std::vector<int> out = NailsThrough(plate, state);
  for (const Saw& saw : saws) {
    if (saw.plate != plate || saw.hole < 0) continue;
    for (size_t n = 0; n < nails.size(); ++n) {
      if (state.nailHole[n] == saw.hole && std::find(out.begin(), out.end(), static_cast<int>(n)) == out.end()) {
        out.push_back(static_cast<int>(n));
      }
    }
  }
  return out;
}

// A locked hole with no key stays locked for the whole game.
bool BoardModel::HoleIsLocked(int hole, const State& state) const {
  const Hole& h = holes[static_cast<size_t>(hole)];
  return h.locked && !(h.key >= 0 && (state.keysUsed >> h.key & 1));
}

// Each bit is a plate, so repeated bumps by the same plate count once. A block with no entry in
// the state counts as not bumped.
bool BoardModel::IceStands(int block, const State& state) const {
  const uint64_t bumped = static_cast<size_t>(block) < state.iceBumpedBy.size() ? state.iceBumpedBy[static_cast<size_t>(block)] : 0;
  return std::popcount(bumped) < ice[static_cast<size_t>(block)].bumpsToShatter;
}

bool BoardModel::UnderIce(Vec2 point, const State& state) const {
  for (size_t b = 0; b < ice.size(); ++b) {
    if (!IceStands(static_cast<int>(b), state)) continue;
    const Path& outline = ice[b].outline;
    if (engine::geometry::PointInPolygon(outline, point) || engine::geometry::DistanceToEdges(outline, point) < IceMargin) return true;
  }
  return false;
}

int BoardModel::BombOn(int plate, const State& state) const {
  for (size_t b = 0; b < bombs.size(); ++b) {
    if (state.bombsUsed >> b & 1) continue;
    for (int carrier : bombs[b].carriers) {
      // Looks past carriers that are out of play and stops at the first one in play. With carriers
      // {2, 7}, plate 7 has the bomb only after plate 2 has left. If several bombs ride on one
      // plate, the lowest index is returned.
      if (!state.poses[static_cast<size_t>(carrier)].InPlay()) continue;
      if (carrier == plate) return static_cast<int>(b);
      break;
    }
  }
  return -1;
}

void BoardModel::Blow(int plate, State& state) const {
  // Must come before the pose changes, because NailsThrough uses it. These nails leave the game
  // for good, as Apply refuses a nail at -1, and other plates they held may move in Settle's next
  // pass.
  for (int n : NailsThrough(plate, state)) state.nailHole[static_cast<size_t>(n)] = -1;
  state.poses[static_cast<size_t>(plate)] = {Pose::Gone, -1};
  // A plate gone whole takes its uncut pieces with it.
  for (const Saw& saw : saws) {
    if (saw.plate != plate) continue;
    for (int piece : saw.pieces) {
      if (piece >= 0 && state.poses[static_cast<size_t>(piece)].kind == Pose::Dormant) state.poses[static_cast<size_t>(piece)] = {Pose::Gone, -1};
    }
  }
}

// Records what a moving plate sets off: keys, then ice, then its bomb. Keys and ice are tested
// against the whole region, while the bomb needs ordered samples, so bombPath[i] and
// carrierPath[i] must show the same moment.
void BoardModel::Sweep(int plate, const std::vector<Path>& region, const std::vector<Vec2>& bombPath,
                       const std::vector<Path>& carrierPath, State& state) const {
  for (size_t k = 0; k < keys.size(); ++k) {
    if (state.keysUsed >> k & 1) continue;
    for (const Path& piece : region) {
      if (CircleTouchesPolygon(piece, keys[k].at, keys[k].radius)) {
        state.keysUsed |= uint64_t{1} << k;
        break;
      }
    }
  }
  for (size_t b = 0; b < ice.size() && static_cast<size_t>(plate) < MaxPlatesOnIce; ++b) {
    // The loop condition keeps the plate index within the mask, so this shift stays in range.
    if (!IceStands(static_cast<int>(b), state) || (ice[b].insideAtStart >> plate & 1)) continue;
    for (const Path& piece : region) {
      if (PolygonsTouch(piece, ice[b].outline)) {
        state.iceBumpedBy[b] |= uint64_t{1} << plate;
        break;
      }
    }
  }
  const int bomb = BombOn(plate, state);
  if (bomb < 0) return;
  const Bomb& b = bombs[static_cast<size_t>(bomb)];
  // The bomb goes off on the first plate of its carrier's layer that it meets on its way, unless the
  // carrier runs into that plate first and stops short; where it starts, it already rests against
  // whatever it touches.
  std::vector<std::pair<size_t, Path>> targets;
  for (size_t q = 0; q < plates.size(); ++q) {
    if (!state.poses[q].InPlay() || plates[q].layer != plates[static_cast<size_t>(plate)].layer) continue;
    if (std::find(b.carriers.begin(), b.carriers.end(), static_cast<int>(q)) != b.carriers.end()) continue;
    targets.push_back({q, OutlineOf(static_cast<int>(q), state)});
  }
  for (size_t i = 1; i < bombPath.size(); ++i) {
    // The bomb is tested before its carrier at each step, so when both reach a plate in the same
    // step the bomb goes off.
    for (const auto& [q, outline] : targets) {
      if (!CircleTouchesPolygon(outline, bombPath[i], b.radius)) continue;
      state.bombsUsed |= uint64_t{1} << bomb;
      Blow(static_cast<int>(q), state);
      // One bomb removes one plate and is then spent.
      return;
    }
    if (i < carrierPath.size()) {
      for (const auto& [q, outline] : targets) {
        if (PolygonsTouch(carrierPath[i], outline)) return;
      }
    }
  }
}

// Decides whether the plate hides a hole's sensor at this point.
bool BoardModel::CoversSlow(int plate, const Pose& pose, Vec2 point) const {
  if (!pose.InPlay()) return false;
  Path outline;
  for (Vec2 v : plates[static_cast<size_t>(plate)].outline) outline.push_back(Place(plate, pose, v));
  if (!engine::geometry::PointInPolygon(outline, point) && engine::geometry::DistanceToEdges(outline, point) >= HoleSensorRadius) return false;
  for (const PunchedHole& hole : plates[static_cast<size_t>(plate)].holes) {
    // The sensor must fit wholly inside the punched hole to count as clear: with radius 0.5, an
    // offset of 0.4 is clear, while 0.45 brings the rim into the sensor and the point stays
    // covered.
    if (Vec2::Distance(Place(plate, pose, hole.local), point) <= hole.radius - HoleSensorRadius) return false;
  }
  return true;
}

// Takes an arbitrary point, so it cannot use the cache, which knows board holes alone.
bool BoardModel::Covers(int plate, const State& state, Vec2 point) const {
  return CoversSlow(plate, state.poses[static_cast<size_t>(plate)], point);
}

// Apply checks moves with this, while Moves builds the same conditions into one set; a new rule
// has to go into both.
bool BoardModel::HoleIsFree(int hole, const State& state) const {
  if (HoleIsLocked(hole, state) || Occupied(state).test(static_cast<size_t>(hole))) return false;
  if (UnderIce(holes[static_cast<size_t>(hole)].at, state)) return false;
  for (size_t p = 0; p < plates.size(); ++p) {
    const Pose& pose = state.poses[p];
    if (pose.InPlay() && FactsOf(static_cast<int>(p), pose).covered.test(static_cast<size_t>(hole))) return false;
  }
  return true;
}

// One per plate plus one per nail through it, so a nail shared by two plates counts twice. Cutting
// a plate with two nails into pieces with one each raises the figure from 3 to 4.
int BoardModel::Remaining(const State& state) const {
  int left = 0;
  for (size_t p = 0; p < plates.size(); ++p) {
    if (!state.poses[p].InPlay()) continue;
    left += 1 + static_cast<int>(NailsThrough(static_cast<int>(p), state).size());
  }
  return left;
}

// Works out the blocked holes once and pairs them with each movable nail. A nail's own hole is
// already blocked as occupied.
std::vector<BoardModel::Move> BoardModel::Moves(const State& state, bool noRepin) const {
  HoleSet blocked = Occupied(state);
  HoleSet holding;  // holes whose nail goes through a plate in play, or keeps a saw waiting
  for (size_t h = 0; h < holes.size(); ++h) {
    if (HoleIsLocked(static_cast<int>(h), state) || UnderIce(holes[h].at, state)) blocked.set(h);
  }
  for (const Saw& saw : saws) {
    if (saw.hole >= 0 && state.poses[static_cast<size_t>(saw.plate)].InPlay()) holding.set(static_cast<size_t>(saw.hole));
  }
  for (size_t p = 0; p < plates.size(); ++p) {
    const Pose& pose = state.poses[p];
    if (!pose.InPlay()) continue;
    const PoseFacts& facts = FactsOf(static_cast<int>(p), pose);
    blocked |= facts.covered;
    holding |= facts.aligned;
    // A lined-up hole is not covered, so it would otherwise be offered; blocking it rules out
    // moves that pin a plate again.
    if (noRepin) blocked |= facts.aligned;
  }
  std::vector<Move> out;
  for (size_t n = 0; n < nails.size(); ++n) {
    const short at = state.nailHole[n];
    // Nails that hold nothing are left out here, although Apply would accept moving them.
    if (nails[n].unremovable || at < 0 || !holding.test(static_cast<size_t>(at)) || UnderIce(holes[static_cast<size_t>(at)].at, state)) continue;
    for (size_t h = 0; h < holes.size(); ++h) {
      if (!blocked.test(h)) out.push_back({static_cast<int>(n), static_cast<int>(h)});
    }
  }
  return out;
}

// On NotAllowed neither `out` nor `risks` is touched. On Unforeseeable `out` holds a half-settled
// state and should not be played on.
BoardModel::Outcome BoardModel::Apply(const State& state, Move move, State& out, int* risks) const {
  if (move.nail < 0 || static_cast<size_t>(move.nail) >= nails.size() || nails[static_cast<size_t>(move.nail)].unremovable ||
      move.hole < 0 || static_cast<size_t>(move.hole) >= holes.size() || !HoleIsFree(move.hole, state)) {
    return Outcome::NotAllowed;
  }
  const short from = state.nailHole[static_cast<size_t>(move.nail)];
  if (from < 0 || UnderIce(holes[static_cast<size_t>(from)].at, state)) return Outcome::NotAllowed;
  out = state;
  // The nail is in its new hole before settling, so a plate released by the move can still land on
  // it.
  out.nailHole[static_cast<size_t>(move.nail)] = static_cast<short>(move.hole);
  return Settle(out, risks) ? Outcome::Done : Outcome::Unforeseeable;
}

// Repeats until a pass changes nothing. This ends because changes run one way: pieces leave
// Dormant, Original plates start Hanging, and plates become Gone, never back. False means the
// outcome cannot be foreseen, and `state` is then left partly changed.
bool BoardModel::Settle(State& state, int* risks) const {
  if (risks) *risks = 0;
  // A falling plate that meets a nail off its centre tips and slides off it; one that meets a nail
  // under its centre, or nails on both sides of it, stays. `centreX` is absent for swings, where any
  // meeting counts.
  auto meets = [&](int plate, const std::vector<Path>& region, const std::vector<int>& through,
                   std::optional<float> centreX) {
    bool left = false, right = false;
    for (size_t n = 0; n < nails.size(); ++n) {
      // Nails the plate already hangs on are not obstacles to it.
      if (state.nailHole[n] < 0 || std::find(through.begin(), through.end(), static_cast<int>(n)) != through.end()) continue;
      const Vec2 at = holes[static_cast<size_t>(state.nailHole[n])].at;
      for (const Path& piece : region) {
        if (!CircleTouchesPolygon(piece, at, nails[n].radius)) continue;
        if (!centreX) return true;
        const float dx = at.x - *centreX;
        // With the centre at x = 0, a nail at 0.3 holds the plate. One at -1 alone lets it slide
        // off, but together with one at 0.8 it holds.
        if (std::abs(dx) < CatchRadius) return true;
        (dx < 0 ? left : right) = true;
        if (left && right) return true;
        break;
      }
    }
    for (size_t q = 0; q < plates.size(); ++q) {
      if (static_cast<int>(q) == plate || !state.poses[q].InPlay()) continue;
      // Plates on other layers pass freely. On the same layer, contact on either side counts,
      // without the centre test used for nails.
      if (plates[q].layer != plates[static_cast<size_t>(plate)].layer) continue;
      const Path other = OutlineOf(static_cast<int>(q), state);
      for (const Path& piece : region) {
        if (PolygonsTouch(piece, other)) return true;
      }
    }
    return false;
  };
  // True when the move must be refused; a lenient model only counts the risk.
  auto blockedBy = [&](int plate, const std::vector<Path>& region, const std::vector<int>& through,
                       std::optional<float> centreX = std::nullopt) {
    // Skips the costly geometry when nobody wants the answer.
    if (!foreseeCollisions && !risks) return false;
    if (!meets(plate, region, through, centreX)) return false;
    if (risks) ++*risks;
    return foreseeCollisions;
  };

  auto pushedByFans = [&](size_t p) {
    // The push itself is not modelled: a plate with fans adds one risk per fall or swing, however
    // many fans it has.
    if (plates[p].fans > 0 && risks) ++*risks;
  };
  for (bool changed = true; changed;) {
    changed = false;
    // A saw whose hole is empty and that no ice covers cuts its plate; the pieces then go their own
    // ways.
    for (const Saw& saw : saws) {
      const Pose& whole = state.poses[static_cast<size_t>(saw.plate)];
      if (!whole.InPlay() || saw.pieces[0] < 0 || state.poses[static_cast<size_t>(saw.pieces[0])].kind != Pose::Dormant) continue;
      if (saw.hole >= 0 && std::find(state.nailHole.begin(), state.nailHole.end(), saw.hole) != state.nailHole.end()) continue;
      bool covered = false;
      for (size_t i = 0; i < ice.size() && !covered; ++i) {
        covered = IceStands(static_cast<int>(i), state) && CircleTouchesPolygon(ice[i].outline, saw.at, saw.radius);
      }
      if (covered) continue;
      // Cut where it hangs from one nail, the piece on that nail swings on from there and the other
      // falls.
      const Pose cutAt = whole;
      state.poses[static_cast<size_t>(saw.plate)] = {Pose::Gone, -1};
      for (int piece : saw.pieces) {
        Pose& pose = state.poses[static_cast<size_t>(piece)];
        // Both pieces start where the plate was built, and the plate loop below lets each fall,
        // swing or stay according to the nails through it.
        if (cutAt.kind == Pose::Original) {
          pose = {Pose::Original, -1};
        } else if (FactsOf(piece, {Pose::Original, -1}).aligned.test(static_cast<size_t>(cutAt.pivotHole))) {
          pose = {Pose::Hanging, cutAt.pivotHole};
        } else {
          pose = {Pose::Gone, -1};
        }
      }
      changed = true;
    }
    // Plates with two or more nails match neither branch and stay where they are. Changes take
    // effect at once, so later plates in the same pass already see them.
    for (size_t p = 0; p < plates.size(); ++p) {
      Pose& pose = state.poses[p];
      if (!pose.InPlay()) continue;
      const std::vector<int> through = NailsThrough(static_cast<int>(p), state);
      if (through.empty()) {
        const Vec2 centre = Place(static_cast<int>(p), pose, plates[p].centroid);
        const std::vector<Path> sweep = FallSweep(OutlineOf(static_cast<int>(p), state));
        std::vector<Vec2> bombPath;
        std::vector<Path> carrierPath;
        if (const int bomb = BombOn(static_cast<int>(p), state); bomb >= 0) {
          const Vec2 from = Place(static_cast<int>(p), pose, bombs[static_cast<size_t>(bomb)].at);
          const Path outline = OutlineOf(static_cast<int>(p), state);
          for (float drop = 0; drop <= FallDepth; drop += BombFallStep) {
            bombPath.push_back({from.x, from.y - drop});
            Path moved;
            for (Vec2 v : outline) moved.push_back({v.x, v.y - drop});
            // Pushed together with bombPath so that both describe the same drop at each index.
            carrierPath.push_back(std::move(moved));
          }
        }
        // Runs before the collision check, so a plate the bomb blows away no longer stands in the
        // way.
        Sweep(static_cast<int>(p), sweep, bombPath, carrierPath, state);
        pushedByFans(p);
        if (blockedBy(static_cast<int>(p), sweep, through, centre.x)) return false;
        // Reached in a lenient model even after a counted collision: the plate is then treated as
        // fallen off the board.
        Blow(static_cast<int>(p), state);
        changed = true;
      } else if (through.size() == 1) {
        const short pivot = state.nailHole[static_cast<size_t>(through[0])];
        if (pose.kind == Pose::Hanging) {
          if (pose.pivotHole != pivot) return false;  // a second swing from a swung place
          // It already rests on this nail.
          continue;
        }
        const Vec2 at = holes[static_cast<size_t>(pivot)].at;
        const Vec2 d = plates[p].centroid - at;
        // The weight is on the nail, so the plate keeps its Original pose.
        if (d.Length() < BalancedRadius) continue;
        // Balanced on top of its nail: the real plate may stay or tip either way.
        if (d.y > 0 && std::abs(d.x) < 0.1f * d.Length()) return false;
        const float angle = HangingAngle(static_cast<int>(p), at);
        // Catches the remaining long swings, from 170 degrees up to roughly the 174 where the test
        // above takes over.
        if (std::abs(angle) * 180 / std::numbers::pi > MaxSwingDegrees) return false;
        // On its way down to rest, whatever the plate meets stops it there. Past its rest it swings on
        // about as far as it came, and what it meets there only turns it back sooner: a lenient model
        // lets that pass, a strict one counts it as a risk only.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(angle) * 180 / std::numbers::pi / SwingStepDegrees)));
        // May start from the built outline because Hanging plates were dealt with above. It
        // returns a one-piece region, the form `meets` expects.
        auto swungBy = [&](float a) {
          Path swung;
          for (Vec2 v : plates[p].outline) swung.push_back(Rotate(v, at, a));
          return std::vector<Path>{swung};
        };
        std::vector<Path> region;
        // Starts at step 1, since contacts in the starting place are not part of the swing; the
        // last step is exactly the rest position.
        for (int i = 1; i <= steps; ++i) region.push_back(swungBy(angle * static_cast<float>(i) / static_cast<float>(steps))[0]);
        std::vector<Vec2> bombPath;
        std::vector<Path> carrierPath;
        if (const int bomb = BombOn(static_cast<int>(p), state); bomb >= 0) {
          const int bombSteps = std::max(1, static_cast<int>(std::ceil(std::abs(angle) * 180 / std::numbers::pi / BombSwingStepDegrees)));
          // Unlike the region, this includes step 0, because Sweep treats index 0 as the start and
          // skips it.
          for (int i = 0; i <= bombSteps; ++i) {
            const float turn = angle * static_cast<float>(i) / static_cast<float>(bombSteps);
            bombPath.push_back(Rotate(bombs[static_cast<size_t>(bomb)].at, at, turn));
            carrierPath.push_back(swungBy(turn)[0]);
          }
        }
        Sweep(static_cast<int>(p), region, bombPath, carrierPath, state);
        pushedByFans(p);
        bool met = false;
        // Runs after Sweep for the same reason as in a fall. Stopping at the first contact makes a
        // swing count as one risk.
        for (int i = 1; i <= steps && !met && (foreseeCollisions || risks); ++i) {
          met = meets(static_cast<int>(p), swungBy(angle * static_cast<float>(i) / static_cast<float>(steps)), through, std::nullopt);
        }
        if (met && risks) ++*risks;
        if (met && foreseeCollisions) return false;
        for (int i = 1; i <= steps && risks && !met; ++i) {
          // Samples from the rest angle to twice that angle: a plate coming to rest at -90 degrees
          // is followed to -180.
          if (meets(static_cast<int>(p), swungBy(angle * (1 + static_cast<float>(i) / static_cast<float>(steps))), through, std::nullopt)) {
            ++*risks;
            break;
          }
        }
        pose = {Pose::Hanging, pivot};
        // Another pass is needed because the plate's new place may matter to plates already
        // handled in this one.
        changed = true;
      }
    }
  }
  return true;
}

}  // namespace content
