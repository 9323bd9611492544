#include "game/common/GameVersionInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace Quarn::Common {
namespace {

class GameVersionInfoTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameVersionInfo::Reset();
  }
  void TearDown() override {
    GameVersionInfo::Reset();
    EngineTest::TearDown();
  }
  static void Make(const std::string& version, const std::string& number, const std::string& time) {
    // Its values are set before it wakes, as a scene's template sets them.
    engine::GameObject::Instantiate("GameVersionInfo", [&](engine::GameObject& go) {
      auto* info = go.AddComponent<GameVersionInfo>();
      info->BuildVersion = version;
      info->BuildNumber = number;
      info->BuildTime = time;
    });
  }
};

TEST_F(GameVersionInfoTest, ComparesVersionsPartByPart) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  const Case cases[] = {
      {"0.1.0", "0.1.0", 0}, {"0.1.0", "0.2.0", -1}, {"1.10", "1.9", 1},    {"1.2", "1.2.0", 0},
      {"1.2", "1.2.1", -1},  {"2", "10", -1},        {"1.0.0", "0.9.9", 1}, {"1.0-beta", "1.0-rc", -1},
      {"", "0.0.1", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameVersionInfo::CompareVersions(c.a, c.b), c.order) << c.a << " against " << c.b;
    EXPECT_EQ(GameVersionInfo::CompareVersions(c.b, c.a), -c.order) << c.b << " against " << c.a;
  }
}

// Each value comes from the first object that has one; a later object changes none that is set.
TEST_F(GameVersionInfoTest, TheFirstInstanceWinsAndDecidesWhatIsOlder) {
  EXPECT_FALSE(GameVersionInfo::IsOlderThan("")) << "no version named, no update";
  Make("1.4.2", "", "");
  Make("9.9.9", "77", "2026-12-26");
  EXPECT_EQ(GameVersionInfo::BUILD_VERSION(), "1.4.2");
  EXPECT_EQ(GameVersionInfo::BUILD_NUMBER(), "77");
  EXPECT_EQ(GameVersionInfo::BUILD_TIME(), "2026-12-26");
  EXPECT_TRUE(GameVersionInfo::IsOlderThan("1.5"));
  EXPECT_TRUE(GameVersionInfo::IsOlderThan("1.4.10"));
  EXPECT_FALSE(GameVersionInfo::IsOlderThan("1.4.2"));
  EXPECT_FALSE(GameVersionInfo::IsOlderThan("1.3.9"));
  EXPECT_FALSE(GameVersionInfo::IsOlderThan(""));
}

}  // namespace
}  // namespace Quarn::Common
