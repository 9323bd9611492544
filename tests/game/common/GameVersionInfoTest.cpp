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

// Each value comes from the first object that has one; a later object changes none that is set.
TEST_F(GameVersionInfoTest, TheFirstInstanceWins) {
  Make("1.4.2", "", "");
  Make("9.9.9", "77", "2026-12-26");
  EXPECT_EQ(GameVersionInfo::BUILD_VERSION(), "1.4.2");
  EXPECT_EQ(GameVersionInfo::BUILD_NUMBER(), "77");
  EXPECT_EQ(GameVersionInfo::BUILD_TIME(), "2026-12-26");
}

}  // namespace
}  // namespace Quarn::Common
