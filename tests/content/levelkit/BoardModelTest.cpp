#include "content/levelkit/BoardModel.h"

#include <gtest/gtest.h>

#include "content/levelkit/LevelSandbox.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"

namespace content {
namespace {

class BoardModelTest : public testing_support::LevelSceneTest {
 protected:
  // A plank from x -2 to 2 on two nails at x -1.2 and 1.2, a free hole high up, and a loose nail
  // somewhere below: without its right nail the plank swings down and on to the left.
  static BoardModel Board(engine::Vec2 looseNail) {
    game::LevelToolData level;
    level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(0, 0, 4, 1.5f, 0)};
    level.nailToolDatas = std::vector<game::NailToolData>{NailAt(-1.2f, 0), NailAt(1.2f, 0), NailAt(looseNail.x, looseNail.y)};
    level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(3, 4.5f)};
    LevelSandbox sandbox;
    std::string error;
    EXPECT_TRUE(sandbox.Load(game::LevelDescriptionIO::Encode(level), &error)) << error;
    sandbox.Settle(8);
    std::optional<BoardModel> model = BoardModel::FromSandbox(sandbox, &error);
    EXPECT_TRUE(model) << error;
    return model ? *model : BoardModel{};
  }
  static int HoleAtPoint(const BoardModel& model, engine::Vec2 at) {
    for (size_t h = 0; h < model.holes.size(); ++h) {
      if (engine::Vec2::Distance(model.holes[h].at, at) < 1e-3f) return static_cast<int>(h);
    }
    return -1;
  }
};

// A nail in the way down stops a swinging plate short of its rest, which the strict model refuses; a
// nail past the rest only turns the plate back sooner, so it is a risk but no refusal.
TEST_F(BoardModelTest, OnlyANailOnTheWayDownStopsASwing) {
  struct Case {
    engine::Vec2 looseNail;
    BoardModel::Outcome strict;
    int risks;
  };
  const Case cases[] = {
      {{3.5f, 4.5f}, BoardModel::Outcome::Done, 0},               // nowhere near
      {{0.6f, -2.0f}, BoardModel::Outcome::Unforeseeable, 1},     // under the arm that swings down
      {{-3.0f, -2.0f}, BoardModel::Outcome::Done, 1},             // where it swings on past its rest
  };
  for (const Case& c : cases) {
    BoardModel model = Board(c.looseNail);
    ASSERT_EQ(model.nails.size(), 3u);
    const BoardModel::Move move{1, HoleAtPoint(model, {3, 4.5f})};
    BoardModel::State after;
    int risks = 0;
    EXPECT_EQ(model.Apply(model.start, move, after, &risks), BoardModel::Outcome::Done) << "the lenient model lets it through";
    EXPECT_EQ(risks, c.risks) << c.looseNail.x << ", " << c.looseNail.y;
    model.foreseeCollisions = true;
    EXPECT_EQ(model.Apply(model.start, move, after), c.strict) << c.looseNail.x << ", " << c.looseNail.y;
  }
}

}  // namespace
}  // namespace content
