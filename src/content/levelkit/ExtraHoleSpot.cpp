/*
 * Finds a place for a level's extra hole by loading the level in a sandbox with that hole's
 * placement blanked, reading where the board put its first locked hole, and testing the spot again
 * after the plates have settled.
 */
#include "content/levelkit/ExtraHoleSpot.h"

#include "content/levelkit/LevelSandbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/LockedHole.h"
#include "game/editor/ExtraHolePlacer.h"
#include "game/editor/PlateGameControllerDesignMode.h"
#include "game/levels/LevelDescriptionIO.h"

namespace content {
namespace {

// Long enough for a plate hanging from one nail to swing down and come to rest.
constexpr double SettleSeconds = 6;

}  // namespace

game::LockedHolePlacement SurveyBoard(const game::PlateGameController& board) {
  const auto* built = dynamic_cast<const game::PlateGameControllerDesignMode*>(&board);
  // Without a design-mode controller and its table there is nothing to survey, so the caller gets
  // a default placement.
  if (!built || !built->table) return {};
  return game::ExtraHolePlacer::Survey(board, *built->table);
}

std::optional<engine::Vec2> ChooseExtraHoleSpot(const game::LevelToolData& level, std::string* error) {
  game::LevelToolData unplaced = level;
  // Blanked on a copy, so a position already in the description cannot steer the result.
  unplaced.lockedHoleToolData = game::HoleToolData{};
  LevelSandbox sandbox;
  if (!sandbox.Load(game::LevelDescriptionIO::Encode(unplaced), error)) return std::nullopt;
  const game::PlateGameController* board = sandbox.Board();
  const game::LockedHole* extra = board && !board->lockedHoles.empty() ? board->lockedHoles.front().Get() : nullptr;
  if (!extra) {
    if (error) *error = "the board leaves the extra hole no free spot";
    return std::nullopt;
  }
  // Read before settling, so the later check judges the spot as first given.
  const engine::Vec2 spot = extra->transform()->position().xy();
  sandbox.Settle(SettleSeconds);
  game::LockedHolePlacement settled = SurveyBoard(*board);
  // With these two lists emptied, only the rest of the settled survey can fault the spot.
  settled.taken.clear();
  settled.blocks.clear();
  if (const std::string fault = settled.FaultAt(spot); !fault.empty()) {
    if (error) *error = fault + " once the board has settled";
    return std::nullopt;
  }
  return spot;
}

bool PlaceExtraHole(game::LevelToolData& level, std::string* error) {
  const std::optional<engine::Vec2> spot = ChooseExtraHoleSpot(level, error);
  if (!spot) return false;
  game::HoleToolData extra = level.lockedHoleToolData.value_or(game::HoleToolData{});
  // Other fields of an existing entry survive, but emplace discards its old transform whole,
  // rotation included.
  game::TransformToolData& at = extra.transformToolData.emplace();
  at.position = std::vector<float>{spot->x, spot->y};
  at.scale = std::vector<float>{1, 1};
  level.lockedHoleToolData = extra;
  return true;
}

}  // namespace content
