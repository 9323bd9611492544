/*
 * Checks that the board consults its loop mechanic before it looks at a tap and before it picks up
 * a nail, and tells it about finished moves. Taps are queued on the replay and reach the board
 * through the pointer as time advances, so the hooks are exercised on the path of real play. A
 * strict handler with switchable answers stands in for a mechanic, and the board's selected nail
 * shows which answer counted.
 */
#include "game/board/LoopMechanicController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/TapScript.h"
#include "engine/core/Transform.h"
#include "game/board/Nail.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

// A mechanic that can forbid taps or nails, to see that the board asks it.
class StrictMechanic : public LoopMechanicHandler {
 public:
  // Both start out permissive, so a test forbids one thing at a time and knows which hook caused a
  // refusal.
  bool allowTouch = true;
  bool allowPick = true;
  int moves = 0;
  bool CanTouch(engine::Vec3) override { return allowTouch; }
  bool CanPickNail(const Nail&) override { return allowPick; }
  void OnMakeMove(Nail*, NailHole*) override { ++moves; }
};

class LoopMechanicControllerTest : public testing_support::LevelSceneTest {
 protected:
  static std::vector<content::Tap> ShippedTaps() {
    std::ifstream in(DataFile("levels/ThreePlates.taps"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<content::Tap> taps;
    std::string error;
    EXPECT_TRUE(content::ParseTaps(text.str(), taps, &error)) << error;
    return taps;
  }
  // A tap through the pointer, and time for the board to answer it.
  void TapAt(float x, float y) {
    // Tap times count from the moment the level was entered, so this works only after
    // RunUntilEntered. The tap is set 0.05 s ahead, and the 0.3 s that follow cover both the tap
    // and its answer.
    replay->taps.push_back({engine::Time::UnscaledTime() - *replay->enteredAt() + 0.05, {x, y}});
    Advance(0.3);
  }
};

TEST_F(LoopMechanicControllerTest, WithoutAMechanicNoTapAndNoNailIsRefused) {
  StartFile("levels/ThreePlates.json", ShippedTaps());
  ASSERT_TRUE(RunUntilEntered());
  LoopMechanicController* loop = Board()->loopMechanicController.Get();
  ASSERT_NE(loop, nullptr) << "every level's board has the hooks";
  EXPECT_EQ(loop->currentType, LoopMechanicType::None);
  EXPECT_FALSE(loop->currentHandler);
  for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>()) {
    EXPECT_TRUE(loop->CanPickNail(*nail));
    EXPECT_TRUE(loop->CanCheckTouch(nail->transform()->position()));
  }
  EXPECT_TRUE(RunUntil([this] { return replay->Report().won; }, 15)) << "every tap of the solution went through";
}

// ThreePlates: a nail at (-2, -3), a free hole at (-3, 4.5).
TEST_F(LoopMechanicControllerTest, TheBoardAsksTheMechanicBeforeATapAndBeforeAPick) {
  StartFile("levels/ThreePlates.json");
  ASSERT_TRUE(RunUntilEntered());
  LoopMechanicController* loop = Board()->loopMechanicController.Get();
  ASSERT_NE(loop, nullptr);
  auto* mechanic = loop->gameObject()->AddComponent<StrictMechanic>();
  // The type is still None here, so the handler is asked about touches but its verdict on single
  // nails is not yet used.
  loop->currentHandler = mechanic;

  mechanic->allowTouch = false;
  TapAt(-2, -3);
  EXPECT_FALSE(Board()->selectingNail) << "the tap was not looked at";

  mechanic->allowTouch = true;
  mechanic->allowPick = false;
  TapAt(-2, -3);
  EXPECT_TRUE(Board()->selectingNail) << "only the ladybug rules over single nails";
  // Tapping the selected nail again puts it back, which leaves nothing selected before the type
  // changes.
  TapAt(-2, -3);
  ASSERT_FALSE(Board()->selectingNail);
  loop->currentType = LoopMechanicType::LadyBug;
  TapAt(-2, -3);
  EXPECT_FALSE(Board()->selectingNail) << "the ladybug forbade this nail";

  mechanic->allowPick = true;
  // The type stays LadyBug, so the nail is selected now because the handler allows it.
  TapAt(-2, -3);
  ASSERT_TRUE(Board()->selectingNail);
  TapAt(-3, 4.5f);
  EXPECT_EQ(mechanic->moves, 1) << "the move is handed on";
}

}  // namespace
}  // namespace game
