#include "content/levelkit/LevelSolver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/LevelSession.h"
#include "content/levelkit/BoardModel.h"
#include "content/levelkit/LevelSandbox.h"
#include "content/levelkit/MoveSearch.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"

namespace content {
namespace {

class LevelSolverTest : public testing_support::LevelSceneTest {
 protected:
  std::string Bytes(const std::string& name) {
    std::string bytes, error;
    EXPECT_TRUE(ReadLevelFile(DataFile(name), bytes, &error)) << error;
    return bytes;
  }
  static int ModelHole(const BoardModel& model, engine::Vec2 at) {
    for (size_t h = 0; h < model.holes.size(); ++h) {
      if (engine::Vec2::Distance(model.holes[h].at, at) < 1e-3f) return static_cast<int>(h);
    }
    return -1;
  }
};

// The hand-made level: the small plate hangs on one nail at its centre, the upright one on two, the
// long one under it on two; the upright and the long one share a nail.
TEST_F(LevelSolverTest, TheModelFollowsFallsSwingsAndCoveredHoles) {
  std::optional<BoardModel> model;
  {
    LevelSandbox sandbox;
    std::string error;
    ASSERT_TRUE(sandbox.Load(Bytes("levels/ThreePlates.json"), &error)) << error;
    sandbox.Settle(8);
    model = BoardModel::FromSandbox(sandbox, &error);
    ASSERT_TRUE(model) << error;
  }
  ASSERT_EQ(model->plates.size(), 3u);
  ASSERT_EQ(model->nails.size(), 4u);
  EXPECT_EQ(model->holes.size(), 7u) << "four under the nails and three placed by hand";
  const int left = ModelHole(*model, {-3, 4.5f}), right = ModelHole(*model, {3, 4.5f});
  const int shared = 2;  // the nail at (1.75, 0)
  BoardModel::State after;
  // The small plate falls once its only nail moves.
  ASSERT_EQ(model->Apply(model->start, {0, left}, after), BoardModel::Outcome::Done);
  int gone = 0;
  for (const auto& pose : after.poses) gone += pose.kind == BoardModel::Pose::Gone;
  EXPECT_EQ(gone, 1);
  // Without the shared nail both plates it held swing down from their other nails.
  BoardModel::State swung;
  ASSERT_EQ(model->Apply(after, {shared, right}, swung), BoardModel::Outcome::Done);
  int hanging = 0;
  for (const auto& pose : swung.poses) hanging += pose.kind == BoardModel::Pose::Hanging;
  EXPECT_EQ(hanging, 2) << "both plates it held now hang from one nail";
  EXPECT_EQ(model->Apply(model->start, {1, ModelHole(*model, {-2, -3})}, after), BoardModel::Outcome::NotAllowed)
      << "a hole with a nail in it takes no other";

  MoveSearch search;
  const MoveSearch::Analysis analysis = search.Explore(*model);
  ASSERT_TRUE(analysis.shortest);
  EXPECT_TRUE(analysis.exhaustive);
  EXPECT_EQ(analysis.shortest->size(), 4u);
}

TEST_F(LevelSolverTest, ASolutionIsProvenInTheGameAndReplaysToAWin) {
  const std::string bytes = Bytes("levels/ThreePlates.json");
  const LevelSolver::Result result = LevelSolver{}.Solve(bytes);
  ASSERT_TRUE(result.solved) << result.message;
  EXPECT_EQ(result.moves.size(), 4u);
  ASSERT_EQ(result.taps.size(), 8u);
  Restart();
  Start(bytes, result.taps);
  ASSERT_TRUE(RunUntil([this] { return replay->Finished(); }, 60));
  EXPECT_TRUE(replay->Report().won);
  EXPECT_EQ(replay->Report().moves, 4);
}

// Two upright planks on two nails each, two holes high up: the proven win moves a nail into the hole
// a plank has just fallen away from, so a quick player must let that plank pass first. Any human
// pace wins; stopping a move short does not.
TEST_F(LevelSolverTest, AWinHoldsAtEveryHumanPace) {
  game::LevelToolData level;
  level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(-1.6f, -1.55f, 7.6f, 1.4f, 0, 90), PlateAt(1.6f, -1.55f, 7.6f, 1.4f, 0, 90)};
  level.nailToolDatas = std::vector<game::NailToolData>{NailAt(-1.6f, -4.65f), NailAt(-1.6f, 1.55f), NailAt(1.6f, -4.65f),
                                                        NailAt(1.6f, 1.55f)};
  level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(-3.2f, 4.65f), HoleAt(3.2f, 4.65f)};
  const std::string bytes = game::LevelDescriptionIO::Encode(level);
  const LevelSolver solver;
  const LevelSolver::Result result = solver.Solve(bytes);
  ASSERT_TRUE(result.solved) << result.message;
  std::string error;
  EXPECT_TRUE(solver.PlaysAtHumanPace(bytes, result.taps, &error)) << error;
  const std::vector<Tap> short_(result.taps.begin(), result.taps.end() - 2);
  EXPECT_FALSE(solver.PlaysAtPace(bytes, short_, LevelSolver::HumanPaces().front(), &error));
  EXPECT_EQ(error.rfind("not won at a tap every 0.4 s", 0), 0u) << error;
}

// The example boards of each obstacle, read from the built game: the model finds the obstacle, and
// its win plays out in the game as it foresaw, move by move (no move refused).
TEST_F(LevelSolverTest, ObstacleBoardsAreReadFromTheGameAndProvenAsForeseen) {
  struct Case {
    const char* file;
    size_t saws, keys, ice, bombs;
    int fans;
  };
  const Case cases[] = {{"levels/SawCut.json", 1, 0, 0, 0, 0},
                        {"levels/KeyDrop.json", 0, 1, 0, 0, 0},
                        {"levels/IceBlock.json", 0, 0, 1, 0, 0},
                        {"levels/BombDrop.json", 0, 0, 0, 1, 0},
                        {"levels/FanPlates.json", 0, 0, 0, 0, 3}};
  for (const Case& c : cases) {
    const std::string bytes = Bytes(c.file);
    std::optional<BoardModel> model;
    {
      LevelSandbox sandbox;
      std::string error;
      ASSERT_TRUE(sandbox.Load(bytes, &error)) << c.file << ": " << error;
      sandbox.Settle(8);
      model = BoardModel::FromSandbox(sandbox, &error);
      ASSERT_TRUE(model) << c.file << ": " << error;
    }
    EXPECT_EQ(model->saws.size(), c.saws) << c.file;
    for (const BoardModel::Saw& saw : model->saws) {
      EXPECT_GE(saw.hole, 0) << "the saw waits on a hole";
      EXPECT_EQ(model->start.poses[static_cast<size_t>(saw.pieces[0])].kind, BoardModel::Pose::Dormant);
    }
    EXPECT_EQ(model->keys.size(), c.keys) << c.file;
    EXPECT_EQ(model->ice.size(), c.ice) << c.file;
    EXPECT_EQ(model->bombs.size(), c.bombs) << c.file;
    int fans = 0;
    for (const BoardModel::Plate& plate : model->plates) fans += plate.fans;
    EXPECT_EQ(fans, c.fans) << c.file;
    if (c.keys) {
      EXPECT_TRUE(std::any_of(model->holes.begin(), model->holes.end(), [](const BoardModel::Hole& h) { return h.locked && h.key == 0; }));
    }
    if (c.ice) {
      EXPECT_EQ(model->ice.front().bumpsToShatter, 4) << "three cracks, and the plate after them";
    }
    const LevelSolver::Result result = LevelSolver{}.Solve(bytes);
    EXPECT_TRUE(result.solved) << c.file << ": " << result.message;
    EXPECT_TRUE(result.refused.empty()) << c.file << ": " << (result.refused.empty() ? "" : result.refused.front());
  }
}

TEST_F(LevelSolverTest, ABoardWithoutAFreeHoleHasNoWin) {
  game::LevelToolData level;
  level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(0, 0, 4, 1.5f, 0)};
  level.nailToolDatas = std::vector<game::NailToolData>{NailAt(-1.2f, 0), NailAt(1.2f, 0)};
  level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(0, 0)};  // under the plate: covered
  const LevelSolver::Result result = LevelSolver{}.Solve(game::LevelDescriptionIO::Encode(level));
  EXPECT_FALSE(result.solved);
  EXPECT_EQ(result.message, "no sequence of moves clears this board");
}

}  // namespace
}  // namespace content
