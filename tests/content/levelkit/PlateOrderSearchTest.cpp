#include "content/levelkit/PlateOrderSearch.h"

#include <gtest/gtest.h>

#include <set>

#include "content/LevelSession.h"
#include "content/levelkit/LevelSandbox.h"
#include "support/LevelSceneTest.h"

namespace content {
namespace {

class PlateOrderSearchTest : public testing_support::LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    std::string bytes, error;
    ASSERT_TRUE(ReadLevelFile(DataFile("levels/ThreePlates.json"), bytes, &error)) << error;
    LevelSandbox sandbox;
    ASSERT_TRUE(sandbox.Load(bytes, &error)) << error;
    sandbox.Settle(8);
    model = BoardModel::FromSandbox(sandbox, &error);
    ASSERT_TRUE(model) << error;
  }
  // Plays the moves in the model; true when every one is allowed and the board ends cleared.
  bool Clears(const std::vector<BoardModel::Move>& moves) const {
    BoardModel::State state = model->start;
    for (const BoardModel::Move& move : moves) {
      BoardModel::State next;
      if (model->Apply(state, move, next) != BoardModel::Outcome::Done) return false;
      state = next;
    }
    return state.Won();
  }
  std::optional<BoardModel> model;
};

TEST_F(PlateOrderSearchTest, FindsAWinTheModelPlaysThrough) {
  const PlateOrderSearch::Result found = PlateOrderSearch{}.Solve(*model);
  ASSERT_TRUE(found.moves);
  EXPECT_TRUE(Clears(*found.moves));
  EXPECT_GT(found.statesSearched, 0u);
}

// The free holes at the start cost; a win may use no more of them than the budget allows, and with
// none allowed the first nail has nowhere to go.
TEST_F(PlateOrderSearchTest, KeepsToTheBudgetOfCostlyHoles) {
  PlateOrderSearch search;
  for (size_t h = 0; h < model->holes.size(); ++h) search.costly.push_back(model->HoleIsFree(static_cast<int>(h), model->start));
  search.budget = 0;
  EXPECT_FALSE(search.Solve(*model).moves);
  bool won = false;
  for (int budget = 1; budget <= 3; ++budget) {
    search.budget = budget;
    const PlateOrderSearch::Result found = search.Solve(*model);
    if (!found.moves) continue;
    won = true;
    EXPECT_TRUE(Clears(*found.moves));
    std::set<int> costlyUsed;
    for (const BoardModel::Move& move : *found.moves) {
      if (search.costly[static_cast<size_t>(move.hole)]) costlyUsed.insert(move.hole);
    }
    EXPECT_LE(static_cast<int>(costlyUsed.size()), budget);
    EXPECT_EQ(found.costlyUsed, static_cast<int>(costlyUsed.size()));
  }
  EXPECT_TRUE(won);
}

// A move the game refused is not offered again from the same place.
TEST_F(PlateOrderSearchTest, ABannedMoveIsAvoided) {
  PlateOrderSearch search;
  const PlateOrderSearch::Result first = search.Solve(*model);
  ASSERT_TRUE(first.moves && !first.moves->empty());
  search.bans.insert({{}, first.moves->front()});
  const PlateOrderSearch::Result second = search.Solve(*model);
  ASSERT_TRUE(second.moves);
  EXPECT_TRUE(Clears(*second.moves));
  EXPECT_FALSE(second.moves->front() == first.moves->front());
}

}  // namespace
}  // namespace content
