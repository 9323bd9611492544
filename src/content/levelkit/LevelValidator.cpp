/*
 * Builds a described level as live game pieces, measures them and returns a list of problem
 * strings, which is empty when no check objects. The parser fills a board from the description,
 * then nails and simplified plate outlines are read back in world coordinates and compared with
 * each other and with the table. Obstacles and holes are checked from the description itself,
 * matched to the built plates by number. The scene lives in shared engine state, which is reset
 * before the build and again once the last check is done.
 */
#include "content/levelkit/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/BoardTemplates.h"
#include "content/FanTemplates.h"
#include "content/SawTemplates.h"
#include "content/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/PathMath.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/board/Nail.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/common/BoardLayers.h"
#include "game/editor/LevelDataParser.h"
#include "game/levels/LockedHolePlacement.h"
#include "game/levels/LevelToolDataJson.h"

namespace content {
namespace {

using engine::Vec2;
using engine::geometry::Path;

// The text starts with a space so that it can follow a piece's name directly, as in "Hole 3 at
// (1.50, -2.00)".
std::string At(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, " at (%.2f, %.2f)", x, y);
  return text;
}

// A cut line's end is placed where the line enters the plate, so it may stand a little off the rim.
constexpr float EdgePointSlack = 0.25f;
// A fan is drawn onto the plate's rim wherever it was left; farther off than this it was misplaced.
constexpr float FanSlack = 0.3f;
// The saw finds the hole it waits on by overlapping it: its centre must lie over the hole.
constexpr float SawOverHole = BoardTemplateValues::holeRadius;
// How far a key's bubble and a bomb reach from their centres.
constexpr float KeyReach = 0.5f;
constexpr float BombReach = 0.45f;

// A missing or unavailable transform reads as the origin, so an obstacle without a place is
// checked as if it stood at (0, 0).
Vec2 PositionOf(const std::optional<game::TransformToolData>& t) {
  return t && t->IsAvailable() ? Vec2{(*t->position)[0], (*t->position)[1]} : Vec2{};
}

// Only exactly 1 takes the singular: "1 edge point", but "0 edge points".
std::string Count(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The obstacles of the description, each against the pieces it rests on: a saw's cut ends on its
// plate's rim and its blade over a hole, a bomb on its plate, a fan at its plate's rim, a key for
// every locked hole and none for an open one, ice on the table with a size.
void CheckObstacles(const game::LevelToolData& level, const std::vector<const Path*>& outlines,
                    const std::vector<Vec2>& holeSpots, Vec2 tableAt, float halfWidth, float halfHeight,
                    std::vector<std::string>& problems) {
  // The condition also covers a description without a plate list, since the loop then ends before
  // its first turn. Messages count from 1, so index 0 is "Plate 1".
  for (size_t i = 0; level.plateToolDatas && i < level.plateToolDatas->size(); ++i) {
    const game::PlateToolData& plate = (*level.plateToolDatas)[i];
    const std::string name = "Plate " + std::to_string(i + 1);
    // Stays null when no built piece carries this plate's number; the rim and inside tests are
    // then skipped, while the saw's blade is still tested against the holes.
    const Path* outline = i < outlines.size() ? outlines[i] : nullptr;
    // The conditional yields a temporary copy of the extras, or an empty list, and the range-for
    // keeps it alive until the loop ends.
    for (const game::AddOnPlateData& addOn : plate.addOn ? *plate.addOn : std::vector<game::AddOnPlateData>{}) {
      std::string reason;
      if (addOn.type == game::AddOnPlateType::Saw) {
        game::AddOnSawData saw;
        // An extra that cannot be read is reported once and skipped, so the plate's other extras
        // are still checked.
        if (!game::LevelToolDataJson::Unpack(addOn, saw, &reason)) {
          problems.push_back(name + ": its saw cannot be read: " + reason);
          continue;
        }
        // A saw with no list of edge points counts as having 0. Too few points is a problem of its
        // own, yet a single point present is still measured against the rim below.
        const size_t ends = saw.edgePoint ? saw.edgePoint->size() : 0;
        if (ends < 2) {
          problems.push_back(name + ": its saw has " + Count(ends, "edge point", "edge points") +
                             "; a cut needs two, its start and its end");
        }
        for (size_t e = 0; e < ends && outline; ++e) {
          const Vec2 at = PositionOf((*saw.edgePoint)[e]);
          // The distance is to the nearest edge from either side, so a point 0.2 inside the rim
          // passes as well as one 0.2 outside, and one 0.3 away fails.
          if (engine::geometry::DistanceToEdges(*outline, at) > EdgePointSlack) {
            problems.push_back(name + ": its saw's edge point " + std::to_string(e + 1) + At(at.x, at.y) +
                               " is not on the plate's outline");
          }
        }
        const Vec2 blade = PositionOf(saw.saw);
        // The spots include those under nails, so a blade over a nailed hole passes. The measure
        // is centre to centre, and a distance equal to the hole's radius still counts as over it.
        const bool overHole = std::any_of(holeSpots.begin(), holeSpots.end(),
                                          [blade](Vec2 h) { return Vec2::Distance(h, blade) <= SawOverHole; });
        if (!overHole) problems.push_back(name + ": its saw" + At(blade.x, blade.y) + " sits over no hole");
      } else if (addOn.type == game::AddOnPlateType::Bomb) {
        game::AddOnBombData bomb;
        if (!game::LevelToolDataJson::Unpack(addOn, bomb, &reason)) {
          problems.push_back(name + ": its bomb cannot be read: " + reason);
          continue;
        }
        const Vec2 at = PositionOf(bomb.bombTransformTool);
        // Only the bomb's centre is tested; its body may reach past the rim.
        if (outline && !engine::geometry::PointInPolygon(*outline, at)) {
          problems.push_back(name + ": its bomb" + At(at.x, at.y) + " lies outside the plate");
        }
      } else if (addOn.type == game::AddOnPlateType::Fan) {
        game::AddOnFanData fan;
        if (!game::LevelToolDataJson::Unpack(addOn, fan, &reason)) {
          problems.push_back(name + ": its fan cannot be read: " + reason);
          continue;
        }
        const Vec2 at = PositionOf(fan.fanTransformTool);
        // As with the saw's ends, the distance counts on both sides of the rim, here with the
        // wider slack.
        if (outline && engine::geometry::DistanceToEdges(*outline, at) > FanSlack) {
          problems.push_back(name + ": its fan" + At(at.x, at.y) + " is off the plate's outline");
        }
      }
    }
  }
  // One lambda serves both hole lists, with the kind as the name's prefix. The two conditions
  // exclude each other, so a hole yields at most one problem here.
  auto checkKeys = [&problems](const std::optional<std::vector<game::HoleToolData>>& holes, const char* kind) {
    for (size_t i = 0; holes && i < holes->size(); ++i) {
      const game::HoleToolData& hole = (*holes)[i];
      const bool keyed = hole.keyTransformData && hole.keyTransformData->IsAvailable();
      const std::string name = kind + std::to_string(i + 1);
      if (hole.isLocked && !keyed) problems.push_back(name + " is locked but has no key to open it");
      if (!hole.isLocked && keyed) problems.push_back(name + " has a key but is not locked");
    }
  };
  checkKeys(level.holeToolDatas, "Hole ");
  checkKeys(level.holeThroughtToolDatas, "Through-hole ");
  for (size_t i = 0; level.frozenIceToolDatas && i < level.frozenIceToolDatas->size(); ++i) {
    const game::FrozenIceData& ice = (*level.frozenIceToolDatas)[i];
    const std::string name = "Ice " + std::to_string(i + 1);
    const Vec2 at = PositionOf(ice.transformToolData);
    const float w = ice.shapeToolData ? ice.shapeToolData->sizeX : 0, h = ice.shapeToolData ? ice.shapeToolData->sizeY : 0;
    // A missing shape was read as 0 x 0 and is caught here. The negated test also catches a size
    // that is not a number, which a plain "w <= 0" would let through.
    if (!(w > 0 && h > 0)) {
      char size[64];
      std::snprintf(size, sizeof size, "%.2f x %.2f", w, h);
      problems.push_back(name + At(at.x, at.y) + " has the size " + size + "; a block needs a size above 0");
      continue;
    }
    const auto& t = ice.transformToolData;
    // A scale with fewer than two entries is ignored as a whole, leaving 1 on both axes.
    const float sx = t && t->scale && t->scale->size() >= 2 ? (*t->scale)[0] : 1.0f;
    const float sy = t && t->scale && t->scale->size() >= 2 ? (*t->scale)[1] : 1.0f;
    const float turn = (t ? t->rotationZ : 0) * 3.14159265f / 180;
    // Half the block's width and height as vectors turned with it; adding and subtracting them
    // from the centre gives the corners. A 2 x 1 block turned by 90 degrees has ax (0, 1) and ay
    // (-0.5, 0), so it reaches 0.5 sideways and 1 up and down.
    const Vec2 ax{std::cos(turn) * w * sx / 2, std::sin(turn) * w * sx / 2};
    const Vec2 ay{-std::sin(turn) * h * sy / 2, std::cos(turn) * h * sy / 2};
    // Testing the corners is enough because the table is a rectangle: if the four lie on it, so
    // does the block between them. The first corner outside ends the loop, giving one problem per
    // block, and the 1e-3 absorbs rounding for a block flush with the edge.
    for (Vec2 corner : {at - ax - ay, at + ax - ay, at + ax + ay, at - ax + ay}) {
      if (std::abs(corner.x - tableAt.x) > halfWidth + 1e-3f || std::abs(corner.y - tableAt.y) > halfHeight + 1e-3f) {
        problems.push_back(name + At(at.x, at.y) + " is off the table");
        break;
      }
    }
  }
}

// What an extra hole must keep clear of besides the plates and holes: keys' bubbles, saw blades at
// rest, bombs, fans and ice.
void AddObstacleRounds(const game::LevelToolData& level, game::LockedHolePlacement& around) {
  for (size_t i = 0; level.holeToolDatas && i < level.holeToolDatas->size(); ++i) {
    const auto& key = (*level.holeToolDatas)[i].keyTransformData;
    // A round is a name, a centre and a radius; the name is what a message can call the obstacle
    // by.
    if (key && key->IsAvailable()) around.taken.push_back({"the key of Hole " + std::to_string(i + 1), PositionOf(key), KeyReach});
  }
  for (size_t i = 0; level.plateToolDatas && i < level.plateToolDatas->size(); ++i) {
    const game::PlateToolData& plate = (*level.plateToolDatas)[i];
    const std::string name = "Plate " + std::to_string(i + 1);
    for (const game::AddOnPlateData& addOn : plate.addOn ? *plate.addOn : std::vector<game::AddOnPlateData>{}) {
      game::AddOnSawData saw;
      game::AddOnBombData bomb;
      game::AddOnFanData fan;
      std::string unread;  // the obstacle checks name an extra that cannot be read
      // When the unpacking fails, the later branches fail too because they ask for another type,
      // so the unreadable extra adds no round.
      if (addOn.type == game::AddOnPlateType::Saw && game::LevelToolDataJson::Unpack(addOn, saw, &unread)) {
        around.taken.push_back({"the saw of " + name, PositionOf(saw.saw), SawTemplateValues::bladeRadius});
      } else if (addOn.type == game::AddOnPlateType::Bomb && game::LevelToolDataJson::Unpack(addOn, bomb, &unread)) {
        around.taken.push_back({"the bomb of " + name, PositionOf(bomb.bombTransformTool), BombReach});
      } else if (addOn.type == game::AddOnPlateType::Fan && game::LevelToolDataJson::Unpack(addOn, fan, &unread)) {
        around.taken.push_back({"a fan of " + name, PositionOf(fan.fanTransformTool), FanTemplateValues::fanDiameter / 2});
      }
    }
  }
  for (size_t i = 0; level.frozenIceToolDatas && i < level.frozenIceToolDatas->size(); ++i) {
    const game::FrozenIceData& ice = (*level.frozenIceToolDatas)[i];
    const Vec2 at = PositionOf(ice.transformToolData);
    // Already halved here, so the axis vectors below have no division by 2. An ice block without a
    // shape shrinks to a point at its centre.
    const Vec2 h{ice.shapeToolData ? ice.shapeToolData->sizeX / 2 : 0, ice.shapeToolData ? ice.shapeToolData->sizeY / 2 : 0};
    const auto& t = ice.transformToolData;
    const float sx = t && t->scale && t->scale->size() >= 2 ? (*t->scale)[0] : 1.0f;
    const float sy = t && t->scale && t->scale->size() >= 2 ? (*t->scale)[1] : 1.0f;
    const float turn = (t ? t->rotationZ : 0) * 3.14159265f / 180;
    const Vec2 ax{std::cos(turn) * h.x * sx, std::sin(turn) * h.x * sx};
    const Vec2 ay{-std::sin(turn) * h.y * sy, std::cos(turn) * h.y * sy};
    // The corners go round the block in order. Swapping two neighbours would make the outline
    // cross itself.
    around.blocks.push_back({"Ice " + std::to_string(i + 1), {{at - ax - ay, at + ax - ay, at + ax + ay, at - ax + ay}}});
  }
}

}  // namespace

std::vector<std::string> ValidateLevel(const game::LevelToolData& level) {
  std::vector<std::string> problems;
  // Starts from an empty world, so that pieces of an earlier scene cannot be mistaken for this
  // level's.
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  game::BoardLayers::InstallPhysicsLayers();

  game::PlateGameController* board = nullptr;
  // The callback hands the new controller out through the captured pointer; the parser and the
  // loops below work on that same board.
  engine::GameObject::Instantiate("Board", [&board](engine::GameObject& go) {
    board = go.AddComponent<game::PlateGameController>();
    AddBoardHolders(*board, go);
  });
  auto* parser = engine::GameObject::Create("Parser")->AddComponent<game::LevelDataParser>();
  // The templates and the board must be in place before Build, which makes the pieces from them.
  UseDescriptionTemplates(*parser);
  parser->plateGameController = board;
  parser->Build(level);

  // The plates' outlines as the generator leaves them: from the sprite, then simplified.
  struct Piece {
    game::Plate* plate;
    Path outline;
  };
  std::vector<Piece> plates;
  for (const auto& holder : board->plateLayers) {
    for (game::Plate* plate : holder->GetComponentsInChildren<game::Plate>()) {
      // These three calls must come before the outline is read: the shape is reset, simplified,
      // and its biggest part taken anew from the result. The points are local to the plate, so
      // they are moved into world space, where nails and holes are measured.
      plate->DoReset();
      board->OptimizePlate(plate);
      plate->ResetBiggestPart();
      Path outline;
      for (Vec2 local : plate->GetBiggestPart()) outline.push_back(plate->transform()->TransformPoint({local, 0}).xy());
      plates.push_back({plate, std::move(outline)});
    }
  }
  // In the description's order: the parser numbers plates as it makes them.
  auto number = [](const std::string& name) { return std::atoi(name.c_str() + std::min(name.size(), name.rfind(' ') + 1)); };
  // The number is read from the text after the name's last space, so "Plate 12" gives 12.
  // Comparing numbers rather than names puts Plate 2 ahead of Plate 10.
  std::sort(plates.begin(), plates.end(),
            [&number](const Piece& a, const Piece& b) { return number(a.plate->name()) < number(b.plate->name()); });
  std::vector<game::Nail*> nails;
  for (const auto& child : board->nailHolder->children()) {
    if (auto* nail = child->GetComponent<game::Nail>()) nails.push_back(nail);
  }
  // The pieces were placed through their transforms; the colliders have to catch up before the
  // overlap test of the plates.
  engine::Physics2D::SyncTransforms();

  for (game::Nail* nail : nails) {
    const Vec2 at = nail->transform()->position().xy();
    // The nail's x scale is its diameter: a scale of 0.6 means a radius of 0.3.
    const float radius = 0.5f * nail->transform()->localScale().x;
    bool onPlate = false;
    for (const Piece& piece : plates) {
      const bool inside = engine::geometry::PointInPolygon(piece.outline, at);
      const float edge = engine::geometry::DistanceToEdges(piece.outline, at);
      // Takes a radius of 0.3 as an example: a centre outside and 0.4 from the rim does not touch
      // the plate; outside at 0.2, or inside at 0.2, the circle crosses the rim; inside at 0.4 it
      // lies wholly within.
      if (!inside && edge >= radius) continue;
      onPlate = true;
      if (!inside || edge < radius) {
        problems.push_back(nail->name() + At(at.x, at.y) + " sticks out of " + piece.plate->name() +
                           ": its hole would cut the plate's edge");
      }
      // Tested apart from the rim, so a nail that crosses the rim and cannot be removed yields two
      // problems for the same plate.
      if (nail->IsUnRemoveable()) {
        problems.push_back(piece.plate->name() + " can never leave: unremovable " + nail->name() + " holds it");
      }
    }
    (void)onPlate;
  }
  for (size_t i = 0; i < plates.size(); ++i) {
    // Starting at i + 1 compares each pair once and no plate with itself.
    for (size_t j = i + 1; j < plates.size(); ++j) {
      game::Plate* a = plates[i].plate;
      game::Plate* b = plates[j].plate;
      // Plates on different layers may cover each other, and a plate without a collider has
      // nothing to compare.
      if (a->layer != b->layer || !a->plateCollider || !b->plateCollider) continue;
      if (a->plateCollider->Overlaps(*b->plateCollider)) {
        problems.push_back(a->name() + " and " + b->name() + " overlap on layer " + std::to_string(a->layer));
      }
    }
  }
  // Half sizes, because the checks measure distances from the table's centre. That centre stays at
  // the origin when the description gives no position for the table.
  const float halfWidth = LevelSceneValues::tableWidth / 2, halfHeight = LevelSceneValues::tableHeight / 2;
  Vec2 tableAt;
  if (level.tableToolData && level.tableToolData->transformToolData && level.tableToolData->transformToolData->position &&
      level.tableToolData->transformToolData->position->size() >= 2) {
    tableAt = {(*level.tableToolData->transformToolData->position)[0], (*level.tableToolData->transformToolData->position)[1]};
  }

  // Every hole of the board: the one under each nail, the empty ones and the through-holes.
  struct Spot {
    std::string name;
    Vec2 at;
    float radius;
  };
  std::vector<Spot> spots;
  for (game::Nail* nail : nails) {
    // Nails come first and the description's holes after them, so in an overlap between the two
    // the nail is named first.
    spots.push_back({nail->name(), nail->transform()->position().xy(), 0.5f * nail->transform()->localScale().x});
  }
  auto addHoles = [&spots](const std::optional<std::vector<game::HoleToolData>>& holes, const char* kind) {
    for (size_t i = 0; holes && i < holes->size(); ++i) {
      const auto& t = (*holes)[i].transformToolData;
      // A hole without a usable position is taken to stand at the origin. Its radius follows the x
      // scale alone, so a scale of 1.5 makes it half as large again.
      const bool placed = t && t->position && t->position->size() >= 2;
      const bool scaled = t && t->scale && t->scale->size() >= 2;
      spots.push_back({kind + std::to_string(i + 1), placed ? Vec2{(*t->position)[0], (*t->position)[1]} : Vec2{},
                       BoardTemplateValues::holeRadius * (scaled ? (*t->scale)[0] : 1.0f)});
    }
  };
  addHoles(level.holeToolDatas, "Hole ");
  addHoles(level.holeThroughtToolDatas, "Through-hole ");
  for (const Spot& spot : spots) {
    // The whole circle has to fit: with a half width of 3, a hole of radius 0.3 at x = 2.8 reaches
    // 3.1 and is reported.
    if (std::abs(spot.at.x - tableAt.x) + spot.radius > halfWidth + 1e-3f ||
        std::abs(spot.at.y - tableAt.y) + spot.radius > halfHeight + 1e-3f) {
      problems.push_back(spot.name + At(spot.at.x, spot.at.y) + " is off the table");
    }
  }
  for (size_t i = 0; i < spots.size(); ++i) {
    for (size_t j = i + 1; j < spots.size(); ++j) {
      // Circles that merely touch are allowed; the centres must be nearer than the sum of the
      // radii.
      if (Vec2::Distance(spots[i].at, spots[j].at) >= spots[i].radius + spots[j].radius) continue;
      std::string problem = spots[i].name + " and " + spots[j].name + " overlap";
      // The overlap is reported in any case. A plate is added to the message only when it covers
      // both centres, and the first such plate ends the search.
      for (const Piece& piece : plates) {
        if (engine::geometry::PointInPolygon(piece.outline, spots[i].at) &&
            engine::geometry::PointInPolygon(piece.outline, spots[j].at)) {
          problem += ": " + piece.plate->name() + " would have two holes on one spot";
          break;
        }
      }
      problems.push_back(problem);
    }
  }
  for (const Piece& piece : plates) {
    // The outline's points are enough, since an edge between two points on a rectangular table
    // stays on it. Only the first point outside is reported for a plate.
    for (Vec2 p : piece.outline) {
      if (std::abs(p.x - tableAt.x) > halfWidth + 1e-3f || std::abs(p.y - tableAt.y) > halfHeight + 1e-3f) {
        problems.push_back(piece.plate->name() + " reaches beyond the table" + At(p.x, p.y));
        break;
      }
    }
  }
  std::vector<Vec2> holeSpots;
  for (const Spot& spot : spots) holeSpots.push_back(spot.at);
  // Plate N is the description's N-th plate.
  std::vector<const Path*> outlines(level.plateToolDatas ? level.plateToolDatas->size() : 0, nullptr);
  // The entries point into the plates list, so that list must not grow or be reordered while they
  // are in use.
  for (const Piece& piece : plates) {
    const int n = number(piece.plate->name());
    // Keeps a number outside 1 to the list's size from being used as an index; a name without
    // digits, for one, reads as 0.
    if (n >= 1 && static_cast<size_t>(n) <= outlines.size()) outlines[static_cast<size_t>(n - 1)] = &piece.outline;
  }
  CheckObstacles(level, outlines, holeSpots, tableAt, halfWidth, halfHeight, problems);

  // The add-hole booster's extra hole, where the description places it; without a place the game picks one.
  if (level.lockedHoleToolData && level.lockedHoleToolData->transformToolData &&
      level.lockedHoleToolData->transformToolData->IsAvailable()) {
    game::LockedHolePlacement around;
    around.tableCentre = tableAt;
    around.tableSize = {LevelSceneValues::tableWidth, LevelSceneValues::tableHeight};
    for (size_t i = 0; i < outlines.size(); ++i) {
      // Skips a number with no built piece, whose entry is still null.
      if (outlines[i]) around.plates.push_back({"Plate " + std::to_string(i + 1), {*outlines[i]}});
    }
    for (const Spot& spot : spots) around.taken.push_back({spot.name, spot.at, spot.radius});
    AddObstacleRounds(level, around);
    // Asked only after plates, holes and obstacles have been gathered, because the place is judged
    // against them. An empty text means no fault.
    const std::string fault = around.FaultAt(PositionOf(level.lockedHoleToolData->transformToolData));
    if (!fault.empty()) problems.push_back(fault);
  }
  // Clears the pieces made above, so the pointers to plates and nails must not be used beyond this
  // point. The problems are plain strings and outlive them.
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  return problems;
}

}  // namespace content
