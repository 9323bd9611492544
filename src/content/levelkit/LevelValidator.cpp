#include "content/levelkit/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/BoardTemplates.h"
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

namespace content {
namespace {

using engine::Vec2;
using engine::geometry::Path;

std::string At(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, " at (%.2f, %.2f)", x, y);
  return text;
}

}  // namespace

std::vector<std::string> ValidateLevel(const game::LevelToolData& level) {
  std::vector<std::string> problems;
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  game::BoardLayers::InstallPhysicsLayers();

  game::PlateGameController* board = nullptr;
  engine::GameObject::Instantiate("Board", [&board](engine::GameObject& go) {
    board = go.AddComponent<game::PlateGameController>();
    AddBoardHolders(*board, go);
  });
  auto* parser = engine::GameObject::Create("Parser")->AddComponent<game::LevelDataParser>();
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
  std::sort(plates.begin(), plates.end(),
            [&number](const Piece& a, const Piece& b) { return number(a.plate->name()) < number(b.plate->name()); });
  std::vector<game::Nail*> nails;
  for (const auto& child : board->nailHolder->children()) {
    if (auto* nail = child->GetComponent<game::Nail>()) nails.push_back(nail);
  }
  engine::Physics2D::SyncTransforms();

  for (game::Nail* nail : nails) {
    const Vec2 at = nail->transform()->position().xy();
    const float radius = 0.5f * nail->transform()->localScale().x;
    bool onPlate = false;
    for (const Piece& piece : plates) {
      const bool inside = engine::geometry::PointInPolygon(piece.outline, at);
      const float edge = engine::geometry::DistanceToEdges(piece.outline, at);
      if (!inside && edge >= radius) continue;
      onPlate = true;
      if (!inside || edge < radius) {
        problems.push_back(nail->name() + At(at.x, at.y) + " sticks out of " + piece.plate->name() +
                           ": its hole would cut the plate's edge");
      }
      if (nail->IsUnRemoveable()) {
        problems.push_back(piece.plate->name() + " can never leave: unremovable " + nail->name() + " holds it");
      }
    }
    (void)onPlate;
  }
  for (size_t i = 0; i < plates.size(); ++i) {
    for (size_t j = i + 1; j < plates.size(); ++j) {
      game::Plate* a = plates[i].plate;
      game::Plate* b = plates[j].plate;
      if (a->layer != b->layer || !a->plateCollider || !b->plateCollider) continue;
      if (a->plateCollider->Overlaps(*b->plateCollider)) {
        problems.push_back(a->name() + " and " + b->name() + " overlap on layer " + std::to_string(a->layer));
      }
    }
  }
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
    spots.push_back({nail->name(), nail->transform()->position().xy(), 0.5f * nail->transform()->localScale().x});
  }
  auto addHoles = [&spots](const std::optional<std::vector<game::HoleToolData>>& holes, const char* kind) {
    for (size_t i = 0; holes && i < holes->size(); ++i) {
      const auto& t = (*holes)[i].transformToolData;
      const bool placed = t && t->position && t->position->size() >= 2;
      const bool scaled = t && t->scale && t->scale->size() >= 2;
      spots.push_back({kind + std::to_string(i + 1), placed ? Vec2{(*t->position)[0], (*t->position)[1]} : Vec2{},
                       BoardTemplateValues::holeRadius * (scaled ? (*t->scale)[0] : 1.0f)});
    }
  };
  addHoles(level.holeToolDatas, "Hole ");
  addHoles(level.holeThroughtToolDatas, "Through-hole ");
  for (const Spot& spot : spots) {
    if (std::abs(spot.at.x - tableAt.x) + spot.radius > halfWidth + 1e-3f ||
        std::abs(spot.at.y - tableAt.y) + spot.radius > halfHeight + 1e-3f) {
      problems.push_back(spot.name + At(spot.at.x, spot.at.y) + " is off the table");
    }
  }
  for (size_t i = 0; i < spots.size(); ++i) {
    for (size_t j = i + 1; j < spots.size(); ++j) {
      if (Vec2::Distance(spots[i].at, spots[j].at) >= spots[i].radius + spots[j].radius) continue;
      std::string problem = spots[i].name + " and " + spots[j].name + " overlap";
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
    for (Vec2 p : piece.outline) {
      if (std::abs(p.x - tableAt.x) > halfWidth + 1e-3f || std::abs(p.y - tableAt.y) > halfHeight + 1e-3f) {
        problems.push_back(piece.plate->name() + " reaches beyond the table" + At(p.x, p.y));
        break;
      }
    }
  }
  engine::FrameLoop::ResetAll();
  engine::Physics2D::Reset();
  return problems;
}

}  // namespace content
