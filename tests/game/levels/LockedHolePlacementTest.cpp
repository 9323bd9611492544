#include "game/levels/LockedHolePlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game {
namespace {

using engine::Vec2;

LockedHolePlacement::Area Box(const std::string& name, Vec2 min, Vec2 max) {
  return {name, {{min, {max.x, min.y}, max, {min.x, max.y}}}};
}

// The level table: 8 x 11 around the origin.
LockedHolePlacement Table(Vec2 centre = {}) {
  LockedHolePlacement board;
  board.tableCentre = centre;
  board.tableSize = {8, 11};
  return board;
}

// The spot keeps the room the chooser promises, and no rule finds fault with it.
void ExpectRoomy(const LockedHolePlacement& board, Vec2 spot) {
  EXPECT_EQ(board.FaultAt(spot), "");
  for (const auto& plate : board.plates) {
    for (Vec2 step : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
      LockedHolePlacement alone = Table(board.tableCentre);
      alone.plates = {plate};
      EXPECT_EQ(alone.FaultAt(spot + step * LockedHolePlacement::RoomyGap * 0.99f), "") << plate.name;
    }
  }
}

TEST(LockedHolePlacementTest, AnEmptyTableGivesItsMiddle) {
  for (const Vec2 centre : {Vec2{}, Vec2{1, -2}}) {
    const auto spot = Table(centre).Choose(nullptr);
    ASSERT_TRUE(spot);
    EXPECT_EQ(*spot, centre);
  }
}

// A plank across the middle and a hole in the way: the hole goes to the free spot nearest to the
// middle, on the board's axis, and above the plank rather than below it.
TEST(LockedHolePlacementTest, TheFreeSpotNearestTheMiddleIsTaken) {
  LockedHolePlacement board = Table();
  board.plates = {Box("Plate 1", {-3, -1}, {3, 1})};
  const auto spot = board.Choose(nullptr);
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->x, 0);
  EXPECT_NEAR(spot->y, 2.0f, 1e-4f) << "1 + the hole's reach and room, on the grid";
  ExpectRoomy(board, *spot);

  board.taken = {{"Hole 1", {0, 2.25f}, 0.5f}, {"Hole 2", {0, -2.25f}, 0.5f}};
  const auto moved = board.Choose(nullptr);
  ASSERT_TRUE(moved);
  EXPECT_EQ(board.FaultAt(*moved), "");
  for (const auto& hole : board.taken) {
    EXPECT_GE(Vec2::Distance(*moved, hole.at), LockedHolePlacement::Radius + hole.radius + LockedHolePlacement::RoomyHoleGap - 1e-4f);
  }
  EXPECT_LT(Vec2::Distance(*moved, {}), 3.5f) << "still near the middle";
}

// Without the room the chooser likes, a tight spot serves; with none at all it says so and places
// nothing under the wood.
TEST(LockedHolePlacementTest, ACrowdedBoardGetsATightSpotAndAFullOneNone) {
  LockedHolePlacement board = Table();
  const float gap = 2 * LockedHolePlacement::Radius + 2 * LockedHolePlacement::TightGap + 0.1f;
  board.plates = {Box("Plate 1", {-4, -5.5f}, {-gap / 2, 5.5f}), Box("Plate 2", {gap / 2, -5.5f}, {4, 5.5f})};
  const auto tight = board.Choose(nullptr);
  ASSERT_TRUE(tight);
  EXPECT_EQ(*tight, (Vec2{0, 0}));
  EXPECT_EQ(board.FaultAt(*tight), "");

  board.plates.push_back(Box("Plate 3", {-1, -5.5f}, {1, 5.5f}));
  std::string why;
  EXPECT_FALSE(board.Choose(&why));
  EXPECT_NE(why.find("no spot on the table"), std::string::npos) << why;
}

TEST(LockedHolePlacementTest, EachFaultNamesWhatTheHoleMeets) {
  LockedHolePlacement board = Table();
  board.plates = {Box("Plate 1", {-3, -1}, {3, 1})};
  board.blocks = {Box("Ice 1", {-2, -4}, {2, -3})};
  board.taken = {{"Nail 2", {2, 3}, 0.5f}, {"Hole 1", {-2, 3}, 0.5f}};
  const struct {
    Vec2 spot;
    std::string fault;
  } cases[] = {
      {{0, 2}, ""},
      {{3.5f, 2}, "Extra hole at (3.50, 2.00) is off the table"},
      {{0, -5.2f}, "Extra hole at (0.00, -5.20) is off the table"},
      {{1, 0}, "Extra hole at (1.00, 0.00) lies under Plate 1 at the start"},
      {{0, 1.5f}, "Extra hole at (0.00, 1.50) lies under Plate 1 at the start"},
      {{0, -2.5f}, "Extra hole at (0.00, -2.50) lies under Ice 1"},
      {{1.2f, 3}, "Extra hole at (1.20, 3.00) is on Nail 2"},
      {{-2, 4}, "Extra hole at (-2.00, 4.00) is on Hole 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(board.FaultAt(c.spot), c.fault) << c.spot.x << ", " << c.spot.y;
}

}  // namespace
}  // namespace game
