/*
 * Checks that the level validator accepts workable level descriptions and names what is wrong in
 * broken ones. The fixture builds two accepted levels, a plain one and one that adds obstacles to
 * it. Table-driven tests take a fresh copy for each case, change one thing, run ValidateLevel and
 * compare the text it returns. The expected messages hold names and coordinates from those two
 * levels, so moving anything in the builders can change the results of many cases.
 */
#include "content/levelkit/LevelValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/LevelSession.h"
#include "game/levels/LevelDescriptionIO.h"
#include "support/LevelSceneTest.h"

namespace content {
namespace {

using testing_support::LevelSceneTest;

class LevelValidatorTest : public LevelSceneTest {
 protected:
  // Two plates on separate layers, each held by two nails well inside it.
  static game::LevelToolData Sound() {
    game::LevelToolData level;
    // Plate 1 spans x -2 to 2 and y -0.75 to 0.75; Plate 2 has the same width and spans y 2.25 to
    // 3.75. The coordinates in the cases below are chosen against these edges.
    level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(0, 0, 4, 1.5f, 0), PlateAt(0, 3, 4, 1.5f, 1)};
    level.nailToolDatas = std::vector<game::NailToolData>{NailAt(-1.2f, 0), NailAt(1.2f, 0), NailAt(-1.2f, 3), NailAt(1.2f, 3)};
    level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(0, -4)};
    return level;
  }
  // Plate 1 of the sound level carrying one of each obstacle where it works, a locked hole and ice.
  static game::LevelToolData WithObstacles() {
    using game::samples::Placement;
    game::LevelToolData level = Sound();
    // The add-ons are packed as saw, bomb, fan, and Replace overwrites them by index, so that
    // order must stay 0, 1, 2. The cut runs from the plate's top edge to its bottom edge, and the
    // saw waits 0.1 from the centre of the hole at (0, -4), which is close enough to count as over
    // it.
    game::AddOnSawData saw;
    saw.edgePoint = std::vector<game::TransformToolData>{Placement(0, 0.75f), Placement(0, -0.75f)};
    saw.saw = Placement(0.1f, -4);
    game::AddOnBombData bomb;
    bomb.bombTransformTool = Placement(0.5f, 0.2f);
    // x = 2 is the right edge of Plate 1, since a fan has to sit on the outline, unlike the bomb,
    // which has to lie inside it.
    game::AddOnFanData fan;
    fan.fanTransformTool = Placement(2, 0);
    (*level.plateToolDatas)[0].addOn = std::vector<game::AddOnPlateData>{
        game::LevelToolDataJson::Pack(saw), game::LevelToolDataJson::Pack(bomb), game::LevelToolDataJson::Pack(fan)};
    // This goes second in the list, so messages call it Hole 2 and the cases reach it at index 1.
    game::HoleToolData locked = HoleAt(2, -4);
    locked.isLocked = true;
    locked.keyTransformData = Placement(-2, -3);
    level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(0, -4), locked};
    game::FrozenIceData ice;
    ice.transformToolData = Placement(0, -2);
    ice.shapeToolData = game::ShapeToolData{2, 1, std::nullopt, game::ColorToolData{}};
    level.frozenIceToolDatas = std::vector<game::FrozenIceData>{ice};
    return level;
  }
};

TEST_F(LevelValidatorTest, ASoundLevelAndTheHandMadeOnePass) {
  EXPECT_TRUE(ValidateLevel(Sound()).empty());
  std::string bytes, error;
  ASSERT_TRUE(ReadLevelFile(DataFile("levels/ThreePlates.json"), bytes, &error)) << error;
  game::LevelToolData data;
  ASSERT_TRUE(game::LevelDescriptionIO::Decode(bytes, data, &error)) << error;
  const std::vector<std::string> problems = ValidateLevel(data);
  // `front()` is safe to name here because the message is built only when the check fails, and
  // then the list has an entry.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LevelValidatorTest, EachBrokenRuleIsNamedWithWhatItConcerns) {
  struct Case {
    const char* what;
    // A plain function pointer, so a case's lambda can capture nothing and works only on the level
    // handed to it.
    void (*breakIt)(game::LevelToolData&);
    std::string expected;
  };
  // Indexes count from 0 while messages count from 1: nail index 1 is Nail 2, and layerIndex 0 is
  // layer 1. The nail moved to x = 1.8 still has its centre on the plate, 0.2 from the edge, but
  // its body sticks out. In the last case the nails move along with Plate 2, so that they still
  // hold it.
  const Case cases[] = {
      {"a nail at a plate's edge", [](game::LevelToolData& l) { (*l.nailToolDatas)[1] = NailAt(1.8f, 0); },
       "Nail 2 at (1.80, 0.00) sticks out of Plate 1"},
      {"two plates of one layer", [](game::LevelToolData& l) { (*l.plateToolDatas)[1].layerIndex = 0; (*l.plateToolDatas)[1].transformToolData = game::samples::Placement(0, 1); },
       "Plate 1 and Plate 2 overlap on layer 1"},
      {"an unremovable nail", [](game::LevelToolData& l) { (*l.nailToolDatas)[2].isUnremoveable = true; },
       "Plate 2 can never leave: unremovable Nail 3 holds it"},
      {"overlapping nails", [](game::LevelToolData& l) { (*l.nailToolDatas)[1] = NailAt(-0.6f, 0); },
       "Nail 1 and Nail 2 overlap"},
      {"a through-hole on a nail's spot",
       [](game::LevelToolData& l) { l.holeThroughtToolDatas = std::vector<game::HoleToolData>{HoleAt(1.5f, 0.1f)}; },
       "Nail 2 and Through-hole 1 overlap: Plate 1 would have two holes on one spot"},
      {"two empty holes on one spot", [](game::LevelToolData& l) { l.holeToolDatas->push_back(HoleAt(0.3f, -4)); },
       "Hole 1 and Hole 2 overlap"},
      {"a nail off the table", [](game::LevelToolData& l) { l.nailToolDatas->push_back(NailAt(3.8f, -2)); },
       "Nail 5 at (3.80, -2.00) is off the table"},
      {"a hole off the table", [](game::LevelToolData& l) { (*l.holeToolDatas)[0] = HoleAt(0, -5.2f); },
       "Hole 1 at (0.00, -5.20) is off the table"},
      {"a plate off the table", [](game::LevelToolData& l) { (*l.plateToolDatas)[1].transformToolData = game::samples::Placement(0, 5); (*l.nailToolDatas)[2] = NailAt(-1.2f, 5); (*l.nailToolDatas)[3] = NailAt(1.2f, 5); },
       "Plate 2 reaches beyond the table"},
  };
  for (const Case& c : cases) {
    // A new level for each case keeps one case's damage out of the next.
    game::LevelToolData level = Sound();
    c.breakIt(level);
    const std::vector<std::string> problems = ValidateLevel(level);
    ASSERT_FALSE(problems.empty()) << c.what;
    // One change can break several rules: Plate 2 moved down to y = 1 also leaves its nails behind
    // at y = 3. So the expected text may stand anywhere in the list. `rfind` from position 0 tests
    // only the start of a message, which leaves its ending free.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.rfind(c.expected, 0) == 0; }))
        << c.what << ": " << problems.front();
  }
}

// Swaps one add-on of Plate 1 for a broken one and leaves the others working. The index must be
// one that WithObstacles filled, as nothing here checks it.
template <class AddOn>
void Replace(game::LevelToolData& level, size_t index, const AddOn& addOn) {
  (*(*level.plateToolDatas)[0].addOn)[index] = game::LevelToolDataJson::Pack(addOn);
}

TEST_F(LevelValidatorTest, ObstaclesThatCannotWorkWhereTheyStandAreNamed) {
  using game::samples::Placement;
  // The untouched level must pass first, because the cases below expect exactly one problem and
  // any fault in the builder would add to their count.
  const std::vector<std::string> whole = ValidateLevel(WithObstacles());
  EXPECT_TRUE(whole.empty()) << whole.front();
  struct Case {
    const char* what;
    void (*breakIt)(game::LevelToolData&);
    std::string expected;
  };
  const Case cases[] = {
      {"a saw with one end", [](game::LevelToolData& l) {
         // The saw itself sits right on Hole 1, so the missing second edge point is the only thing
         // wrong.
         game::AddOnSawData saw;
         saw.edgePoint = std::vector<game::TransformToolData>{Placement(0, 0.75f)};
         saw.saw = Placement(0, -4);
         Replace(l, 0, saw);
       }, "Plate 1: its saw has 1 edge point; a cut needs two"},
      {"a cut ending inside the plate", [](game::LevelToolData& l) {
         // The second point lies inside the plate, 0.3 from its centre, so the cut would stop
         // short of the outline.
         game::AddOnSawData saw;
         saw.edgePoint = std::vector<game::TransformToolData>{Placement(0, 0.75f), Placement(0.3f, 0)};
         saw.saw = Placement(0, -4);
         Replace(l, 0, saw);
       }, "Plate 1: its saw's edge point 2 at (0.30, 0.00) is not on the plate's outline"},
      {"a cut ending far off the plate", [](game::LevelToolData& l) {
         // The opposite error: y = 2.5 is 1.75 above the top edge. Together the two cases show
         // that a point must be near the outline, from within and from without.
         game::AddOnSawData saw;
         saw.edgePoint = std::vector<game::TransformToolData>{Placement(0, 2.5f), Placement(0, -0.75f)};
         saw.saw = Placement(0, -4);
         Replace(l, 0, saw);
       }, "Plate 1: its saw's edge point 1 at (0.00, 2.50) is not on the plate's outline"},
      {"a saw beside its hole", [](game::LevelToolData& l) {
         // The cut is whole here; the saw is 0.7 from Hole 1 and 1.3 from Hole 2, too far from
         // either.
         game::AddOnSawData saw;
         saw.edgePoint = std::vector<game::TransformToolData>{Placement(0, 0.75f), Placement(0, -0.75f)};
         saw.saw = Placement(0.7f, -4);
         Replace(l, 0, saw);
       }, "Plate 1: its saw at (0.70, -4.00) sits over no hole"},
      {"a bomb off its plate", [](game::LevelToolData& l) {
         game::AddOnBombData bomb;
         bomb.bombTransformTool = Placement(0, 1);
         Replace(l, 1, bomb);
       }, "Plate 1: its bomb at (0.00, 1.00) lies outside the plate"},
      {"a fan in the middle of its plate", [](game::LevelToolData& l) {
         // This fan is on the plate but 1.5 short of the right edge; the next case puts it 0.5
         // beyond that edge. Both give the same message.
         game::AddOnFanData fan;
         fan.fanTransformTool = Placement(0.5f, 0);
         Replace(l, 2, fan);
       }, "Plate 1: its fan at (0.50, 0.00) is off the plate's outline"},
      {"a fan beside its plate", [](game::LevelToolData& l) {
         game::AddOnFanData fan;
         fan.fanTransformTool = Placement(2.5f, 0);
         Replace(l, 2, fan);
       }, "Plate 1: its fan at (2.50, 0.00) is off the plate's outline"},
      {"a key for an open hole", [](game::LevelToolData& l) { (*l.holeToolDatas)[0].keyTransformData = Placement(-2, -2); },
       "Hole 1 has a key but is not locked"},
      {"a locked hole without a key", [](game::LevelToolData& l) { (*l.holeToolDatas)[1].keyTransformData.reset(); },
       "Hole 2 is locked but has no key to open it"},
      {"a locked through-hole without a key", [](game::LevelToolData& l) {
         // Through-holes have their own list and their own numbering, so this one is number 1
         // although two ordinary holes exist. It stands clear of both plates, which leaves the
         // missing key as the only problem.
         game::HoleToolData through = HoleAt(-3, -4);
         through.isLocked = true;
         l.holeThroughtToolDatas = std::vector<game::HoleToolData>{through};
       }, "Through-hole 1 is locked but has no key to open it"},
      {"ice over the table's edge", [](game::LevelToolData& l) { (*l.frozenIceToolDatas)[0].transformToolData = Placement(3.5f, -2); },
       "Ice 1 at (3.50, -2.00) is off the table"},
      {"ice turned over the table's edge", [](game::LevelToolData& l) { (*l.frozenIceToolDatas)[0].transformToolData = Placement(0, -5, 90); },
       "Ice 1 at (0.00, -5.00) is off the table"},
      {"ice without a size", [](game::LevelToolData& l) { (*l.frozenIceToolDatas)[0].shapeToolData->sizeX = 0; },
       "Ice 1 at (0.00, -2.00) has the size 0.00 x 1.00; a block needs a size above 0"},
  };
  for (const Case& c : cases) {
    game::LevelToolData level = WithObstacles();
    c.breakIt(level);
    const std::vector<std::string> problems = ValidateLevel(level);
    // Exactly one problem is allowed here, so a break that is reported twice, or that upsets
    // another obstacle, fails too. It must be an ASSERT because the next line reads `front()`,
    // which an empty list does not have.
    ASSERT_EQ(problems.size(), 1u) << c.what << ": " << (problems.empty() ? "no problem found" : problems.back());
    EXPECT_EQ(problems.front().rfind(c.expected, 0), 0u) << c.what << ": " << problems.front();
  }
}

// WithObstacles has Plate 1 across the middle, Plate 2 above it, holes at (0, -4) and (2, -4), the
// key at (-2, -3) and ice from (-1, -2.5) to (1, -1.5).
TEST_F(LevelValidatorTest, AnExtraHoleWhereItCannotBeOpenedIsNamed) {
  struct Case {
    const char* what;
    float x, y;
    std::string expected;  // empty: the place is sound
  };
  // The hole counts with its size, not just its centre: at x = 2.4 it is 0.4 past Plate 1's edge,
  // and at x = 1.2 it is 0.2 past the ice, yet both are refused. The open spot at y = 1.5 lies
  // midway between the plates, 0.75 from each one's edge.
  const Case cases[] = {
      {"in the open", -2.5f, 1.5f, ""},
      {"off the table", 3.7f, 1.5f, "Extra hole at (3.70, 1.50) is off the table"},
      {"under a plate", 0.5f, 3, "Extra hole at (0.50, 3.00) lies under Plate 2 at the start"},
      {"touching a plate's edge", 2.4f, 0, "Extra hole at (2.40, 0.00) lies under Plate 1 at the start"},
      {"on an empty hole", 0.8f, -4, "Extra hole at (0.80, -4.00) is on Hole 1"},
      {"on a key", -2, -3.5f, "Extra hole at (-2.00, -3.50) is on the key of Hole 2"},
      {"under the ice", 1.2f, -2, "Extra hole at (1.20, -2.00) lies under Ice 1"},
  };
  for (const Case& c : cases) {
    game::LevelToolData level = WithObstacles();
    // Sound never fills in this entry, so the line relies on a new LevelToolData already holding
    // one.
    level.lockedHoleToolData->transformToolData = game::samples::Placement(c.x, c.y);
    const std::vector<std::string> problems = ValidateLevel(level);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
      // A sound place has no message to compare, and reading `front()` below needs one.
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.what << ": " << (problems.empty() ? "no problem found" : problems.back());
    // The whole message is compared here, not just its start.
    EXPECT_EQ(problems.front(), c.expected) << c.what;
  }
  game::LevelToolData unplaced = WithObstacles();
  // Drops the entry itself, where the obstacle test's untouched level keeps it at its default;
  // neither counts as a problem.
  unplaced.lockedHoleToolData.reset();
  EXPECT_TRUE(ValidateLevel(unplaced).empty()) << "the game places an extra hole the description leaves out";
}

}  // namespace
}  // namespace content
