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
  static BoardModel ModelOf(const game::LevelToolData& level) {
    LevelSandbox sandbox;
    std::string error;
    EXPECT_TRUE(sandbox.Load(game::LevelDescriptionIO::Encode(level), &error)) << error;
    sandbox.Settle(8);
    std::optional<BoardModel> model = BoardModel::FromSandbox(sandbox, &error);
    EXPECT_TRUE(model) << error;
    return model ? *model : BoardModel{};
  }
  static engine::geometry::Path Box(engine::Vec2 centre, float w, float h) {
    return {{centre.x - w / 2, centre.y - h / 2}, {centre.x + w / 2, centre.y - h / 2}, {centre.x + w / 2, centre.y + h / 2},
            {centre.x - w / 2, centre.y + h / 2}};
  }
  static int NailAtPoint(const BoardModel& model, const BoardModel::State& state, engine::Vec2 at) {
    for (size_t n = 0; n < model.nails.size(); ++n) {
      if (state.nailHole[n] >= 0 && engine::Vec2::Distance(model.holes[static_cast<size_t>(state.nailHole[n])].at, at) < 1e-3f) {
        return static_cast<int>(n);
      }
    }
    return -1;
  }
  // Moves the nail at `from` to the hole at `to`; the outcome and the state after it.
  static BoardModel::Outcome Move(const BoardModel& model, BoardModel::State& state, engine::Vec2 from, engine::Vec2 to) {
    BoardModel::State next;
    const BoardModel::Outcome outcome = model.Apply(state, {NailAtPoint(model, state, from), HoleAtPoint(model, to)}, next);
    if (outcome == BoardModel::Outcome::Done) state = next;
    return outcome;
  }
  // Two discs balanced on their nails, side by side high up, and free holes above them; each falls
  // straight down once its nail has gone.
  static game::LevelToolData TwoDiscs() {
    game::LevelToolData level;
    level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(-2, 2, 2, 1.4f, 0), PlateAt(2, 2, 2, 1.4f, 1)};
    level.nailToolDatas = std::vector<game::NailToolData>{NailAt(-2, 2), NailAt(2, 2)};
    level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(0, 4.5f), HoleAt(-3.2f, 4.5f),
                                                          HoleAt(2, -2.5f)};
    return level;
  }
  // The model's index of the description's n-th plate.
  static size_t PlateNo(const BoardModel& model, int n) {
    for (size_t p = 0; p < model.plates.size(); ++p) {
      if (model.plates[p].name == "Plate " + std::to_string(n)) return p;
    }
    ADD_FAILURE() << "no Plate " << n;
    return 0;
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

// The locked hole opens only once a plate has passed over its key on the way down; a plate falling
// elsewhere leaves it locked.
TEST_F(BoardModelTest, ALockedHoleOpensWhenAFallingPlatePassesItsKey) {
  BoardModel model = ModelOf(TwoDiscs());
  const int locked = HoleAtPoint(model, {2, -2.5f});
  ASSERT_GE(locked, 0);
  model.holes[static_cast<size_t>(locked)].locked = true;
  model.holes[static_cast<size_t>(locked)].key = 0;
  model.keys.push_back({{-2, -3}});
  ASSERT_TRUE(model.SettleStart());
  BoardModel::State state = model.start;
  EXPECT_FALSE(model.HoleIsFree(locked, state));
  for (const BoardModel::Move& m : model.Moves(state)) EXPECT_NE(m.hole, locked);

  ASSERT_EQ(Move(model, state, {2, 2}, {0, 4.5f}), BoardModel::Outcome::Done);
  EXPECT_EQ(state.poses[PlateNo(model, 2)].kind, BoardModel::Pose::Gone);
  EXPECT_FALSE(model.HoleIsFree(locked, state)) << "the right disc fell past the key";
  ASSERT_EQ(Move(model, state, {-2, 2}, {-3.2f, 4.5f}), BoardModel::Outcome::Done);
  EXPECT_TRUE(model.HoleIsFree(locked, state)) << "the left disc fell through the key";
}

// Ice keeps what lies under it out of reach, and gives way once as many distinct plates as it takes
// have bumped it: here two, the one disc falling through it, then the other.
TEST_F(BoardModelTest, IceKeepsNailsAndHolesOutOfReachUntilEnoughPlatesBumpedIt) {
  game::LevelToolData level = TwoDiscs();
  level.plateToolDatas->push_back(PlateAt(0, -4.2f, 2, 1.4f, 2));
  level.nailToolDatas->push_back(NailAt(0, -4.2f));
  BoardModel model = ModelOf(level);
  model.ice.push_back({Box({0, -2.5f}, 7, 1.4f), 2});
  model.ice.push_back({Box({0, -4.2f}, 1.4f, 1.4f), 9});  // over the low disc's nail, never shattered here
  ASSERT_TRUE(model.SettleStart());
  BoardModel::State state = model.start;
  const int underIce = HoleAtPoint(model, {2, -2.5f});
  EXPECT_FALSE(model.HoleIsFree(underIce, state));
  EXPECT_EQ(Move(model, state, {0, -4.2f}, {0, 4.5f}), BoardModel::Outcome::NotAllowed) << "its nail is under ice";

  ASSERT_EQ(Move(model, state, {2, 2}, {0, 4.5f}), BoardModel::Outcome::Done);
  EXPECT_TRUE(model.IceStands(0, state));
  EXPECT_FALSE(model.HoleIsFree(underIce, state));
  ASSERT_EQ(Move(model, state, {-2, 2}, {-3.2f, 4.5f}), BoardModel::Outcome::Done);
  EXPECT_FALSE(model.IceStands(0, state));
  EXPECT_TRUE(model.HoleIsFree(underIce, state));
  EXPECT_TRUE(model.IceStands(1, state));
}

// A plank balanced on one nail drops straight onto a plate hung below it once that nail has gone,
// with a bomb on board. A bomb at the plank's lower edge meets the plate below before the plank
// does, if that plate shares the plank's layer: it is blown away with its nail, and the disc that
// nail held falls. A bomb in the middle of the plank never reaches it, nor any bomb a plate of
// another layer.
TEST_F(BoardModelTest, AFallingBombBlowsAwayThePlateOfItsLayerItMeetsFirst) {
  struct Case {
    float bombY;
    int lowLayer;
    bool blown;
  };
  for (const Case& c : {Case{1.5f, 0, true}, Case{2, 0, false}, Case{1.5f, 3, false}}) {
    game::LevelToolData level;
    level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(0, 2, 3, 1.4f, 0), PlateAt(0, -1, 3, 1.4f, c.lowLayer),
                                                            PlateAt(0, -1, 1.4f, 1.4f, 1)};
    level.nailToolDatas = std::vector<game::NailToolData>{NailAt(0, 2), NailAt(0, -1)};
    level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(3, 4.5f)};
    BoardModel model = ModelOf(level);
    model.bombs.push_back({{0.4f, c.bombY}, 0.32f, {static_cast<int>(PlateNo(model, 1))}});
    ASSERT_TRUE(model.SettleStart());
    BoardModel::State state = model.start;
    auto pose = [&](int n) { return state.poses[PlateNo(model, n)].kind; };
    ASSERT_EQ(Move(model, state, {0, 2}, {3, 4.5f}), BoardModel::Outcome::Done) << c.bombY << " " << c.lowLayer;
    EXPECT_EQ(pose(1), BoardModel::Pose::Gone);
    EXPECT_EQ(pose(2) == BoardModel::Pose::Gone, c.blown) << c.bombY << " " << c.lowLayer;
    EXPECT_EQ(state.nailHole[1] == -1, c.blown) << "the nail through the blown plate goes with it";
    EXPECT_EQ(pose(3) == BoardModel::Pose::Gone, c.blown) << "the disc that nail held falls";
    EXPECT_EQ(state.bombsUsed, c.blown ? 1u : 0u);
  }
}

// A plank cut in two by a saw waiting on the hole of a disc's nail: the cut comes once that nail has
// gone, and each piece then hangs from the nail through it; cut while the plank hangs from one nail,
// the piece on that nail hangs on and the other falls.
TEST_F(BoardModelTest, ASawCutsItsPlateOnceItsHoleIsEmpty) {
  game::LevelToolData level;
  // The plank, then its two halves on layers of their own, and the disc over the saw's hole.
  level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(0, 0, 4, 1.4f, 0), PlateAt(-1, 0, 2, 1.4f, 5),
                                                          PlateAt(1, 0, 2, 1.4f, 6), PlateAt(3, 3, 1.4f, 1.4f, 1)};
  level.nailToolDatas = std::vector<game::NailToolData>{NailAt(-1.4f, 0), NailAt(1.4f, 0), NailAt(3, 3)};
  level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(-3, 4.5f), HoleAt(0, 4.5f)};
  BoardModel model = ModelOf(level);
  BoardModel::Saw saw;
  saw.plate = static_cast<int>(PlateNo(model, 1));
  saw.hole = HoleAtPoint(model, {3, 3});
  saw.at = {3, 3};
  saw.pieces[0] = static_cast<int>(PlateNo(model, 2));
  saw.pieces[1] = static_cast<int>(PlateNo(model, 3));
  model.saws.push_back(saw);
  ASSERT_TRUE(model.SettleStart());
  BoardModel::State state = model.start;
  auto pose = [&](int n) { return state.poses[PlateNo(model, n)].kind; };
  EXPECT_EQ(pose(2), BoardModel::Pose::Dormant);
  EXPECT_EQ(model.NailsToFree(saw.plate, state).size(), 3u) << "its own two nails and the saw's";

  ASSERT_EQ(Move(model, state, {1.4f, 0}, {0, 4.5f}), BoardModel::Outcome::Done);
  EXPECT_EQ(pose(1), BoardModel::Pose::Hanging);
  EXPECT_EQ(pose(2), BoardModel::Pose::Dormant) << "the saw waits while its hole holds a nail";
  ASSERT_EQ(Move(model, state, {3, 3}, {-3, 4.5f}), BoardModel::Outcome::Done);
  EXPECT_EQ(pose(2), BoardModel::Pose::Hanging) << "cut while it hangs, the piece on its nail hangs on";
  EXPECT_EQ(pose(3), BoardModel::Pose::Gone) << "and the other falls";

  state = model.start;
  ASSERT_EQ(Move(model, state, {3, 3}, {-3, 4.5f}), BoardModel::Outcome::Done);
  EXPECT_EQ(pose(4), BoardModel::Pose::Gone);
  EXPECT_EQ(pose(1), BoardModel::Pose::Gone);
  EXPECT_EQ(pose(2), BoardModel::Pose::Hanging);
  EXPECT_EQ(pose(3), BoardModel::Pose::Hanging);
  EXPECT_FALSE(state.Won());
}

}  // namespace
}  // namespace content
