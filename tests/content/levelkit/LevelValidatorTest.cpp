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
    level.plateToolDatas = std::vector<game::PlateToolData>{PlateAt(0, 0, 4, 1.5f, 0), PlateAt(0, 3, 4, 1.5f, 1)};
    level.nailToolDatas = std::vector<game::NailToolData>{NailAt(-1.2f, 0), NailAt(1.2f, 0), NailAt(-1.2f, 3), NailAt(1.2f, 3)};
    level.holeToolDatas = std::vector<game::HoleToolData>{HoleAt(0, -4)};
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
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LevelValidatorTest, EachBrokenRuleIsNamedWithWhatItConcerns) {
  struct Case {
    const char* what;
    void (*breakIt)(game::LevelToolData&);
    std::string expected;
  };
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
    game::LevelToolData level = Sound();
    c.breakIt(level);
    const std::vector<std::string> problems = ValidateLevel(level);
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.rfind(c.expected, 0) == 0; }))
        << c.what << ": " << problems.front();
  }
}

}  // namespace
}  // namespace content
