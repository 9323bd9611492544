#include "support/ComposedGameTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelReplay.h"
#include "content/LevelSession.h"
#include "content/levelkit/ShippedLevels.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/ui/TopCanvas.h"

namespace content {
namespace {

class ComposedGame : public testing_support::ComposedGameTest {
 protected:
  // Every event the game raises or listens to, with the registrations held for each.
  static std::map<std::string, size_t> ListenerCounts() {
    std::vector<std::string_view> names(game::GameConstant::BatchEventName::All.begin(),
                                        game::GameConstant::BatchEventName::All.end());
    names.push_back(game::TopCanvas::BackKeyEvent);
    std::map<std::string, size_t> counts;
    for (std::string_view name : names) counts[std::string(name)] = game::EventSystemServiceStatic::ListenerCount(name);
    return counts;
  }

  // One shipped level the way --autoplay plays it: a replay of its solution made for the level and
  // destroyed after it.
  void Autoplay(const ShippedLevel& level) {
    engine::GameObject* go = engine::GameObject::Create("LevelReplay");
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* replay = go->AddComponent<LevelReplay>();
    replay->taps = level.taps;
    replay->timeLimit = 90;
    StartDescriptionLevel(level.bytes, level.name);
    app->Run(-1, [replay] { return replay->Finished(); });
    EXPECT_TRUE(replay->Report().won) << level.name;
    engine::Object::DestroyImmediate(go);
  }
};

// Levels played from the menu, replayed one after another and left for home take every listener of
// theirs off the bus with them: while a level is played the bus holds what it held during the first
// one, and once the game has shut down it holds what it held before the game started.
TEST_F(ComposedGame, PlayedAndReplayedLevelsLeaveNoListenerOnTheBus) {
  ShutDown();
  const std::map<std::string, size_t> beforeBoot = ListenerCounts();
  Boot();
  const auto& firstLevel = Play(
      "wait 1\n"
      "expect PopupMainMenu visible\n"
      "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
      "wait 3\n"
      "expect level Level 1-1\n");
  ASSERT_TRUE(firstLevel.Passed()) << firstLevel.Failure();
  const std::map<std::string, size_t> inALevel = ListenerCounts();
  EXPECT_EQ(inALevel.at(std::string(game::GameConstant::BatchEventName::OnShowHardLevelWarning)), 1u)
      << "the level screen listens for the warning";

  const auto& map = Play(
      "solve\n"
      "wait 4\n"
      "expect level Level 1-2\n"
      "solve\n" +
      std::string(ThroughWinScreen) +
      "expect PopupMainMenu visible\n"
      "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
      "wait 3\n"
      "expect level Level 2-1\n"
      "back\n"
      "wait 0.6\n"
      "tap HomeButton\n"
      "wait 1\n"
      "expect PopupMainMenu visible\n"
      "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
      "wait 3\n"
      "expect PopupMainMenu hidden\n");
  ASSERT_TRUE(map.Passed()) << map.Failure();
  const std::vector<ShippedLevel> shipped = LoadShippedLevels();
  ASSERT_GE(shipped.size(), 3u);
  for (size_t i = 0; i < 3; ++i) Autoplay(shipped[i]);
  EXPECT_EQ(ListenerCounts(), inALevel);

  ShutDown();
  EXPECT_EQ(ListenerCounts(), beforeBoot);
}

}  // namespace
}  // namespace content
