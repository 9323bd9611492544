#include "game/board/LockedHole.h"

#include <gtest/gtest.h>

#include "content/BoardTemplates.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/board/BoardTest.h"
#include "game/board/NailHole.h"
#include "support/LevelSceneTest.h"

namespace game {
namespace {

using LockedHoleTest = testing_support::BoardTest;

float Vec2Distance(const Nail* nail, engine::Vec2 at) {
  return nail ? engine::Vec2::Distance(nail->transform()->position().xy(), at) : 1e9f;
}

TEST_F(LockedHoleTest, UnlockShowsTheHoleAndGrowsItSpringily) {
  auto* locked = content::BuildLockedHole(nullptr)->GetComponent<LockedHole>();
  ASSERT_NE(locked, nullptr);
  locked->Hide();
  EXPECT_TRUE(locked->locker->activeSelf());
  EXPECT_FALSE(locked->hole->activeSelf());

  locked->gameObject()->SetActive(false);
  locked->Unlock(true);
  EXPECT_TRUE(locked->gameObject()->activeSelf());
  EXPECT_TRUE(locked->hole->activeSelf());
  EXPECT_FALSE(locked->locker->activeSelf());
  EXPECT_TRUE(IsPlaying(locked->effect.Get()));
  EXPECT_EQ(sounds(), std::vector<std::string>{"START_LEVEL"});
  EXPECT_EQ(locked->hole->transform()->localScale().x, 0);

  // The elastic ease overshoots on the way: somewhere the scale passes 1 before it settles there.
  float widest = 0;
  for (int i = 0; i < 20; ++i) {
    Frame();
    widest = std::max(widest, locked->hole->transform()->localScale().x);
  }
  EXPECT_GT(widest, 1.01f);
  EXPECT_FALSE(locked->scaleTween.IsActive());
  EXPECT_FLOAT_EQ(locked->hole->transform()->localScale().y, 1);
}

TEST_F(LockedHoleTest, OpenedWithoutSoundAndItsTweensDieWithIt) {
  auto* locked = content::BuildLockedHole(nullptr)->GetComponent<LockedHole>();
  locked->Unlock(false);
  EXPECT_TRUE(sounds().empty());
  Frame();
  ASSERT_TRUE(locked->scaleTween.IsActive());
  const engine::Tween tween = locked->scaleTween;
  engine::Object::Destroy(locked);
  Frame();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
}

// The extra hole in a level the description scene builds, opened by the add-hole booster's board
// call and used through the real touch path.
class OpenedExtraHoleTest : public testing_support::LevelSceneTest {
 protected:
  void TapWorld(engine::Vec2 world) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vec2 screen = camera->WorldToScreenPoint({world, 0});
    input.InjectPointerDown(screen);
    Frame();
    input.InjectPointerUp(screen);
    Frame();
  }
  void Wait(double seconds) { RunUntil([] { return false; }, seconds); }
  static Nail* NailNamed(const std::string& name) {
    for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>()) {
      if (nail->name() == name) return nail;
    }
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
};

// A plank on two nails and a disc on one, and no free hole but the extra one: while it is closed
// the lifted nail stays up; once it is open the disc's nail goes in, the disc falls and leaves, and
// the nail holds its place in the hole, which takes no second nail, while the plank stays held.
TEST_F(OpenedExtraHoleTest, ANailGoesIntoTheOpenedHoleAndStaysThere) {
  LevelToolData level;
  level.plateToolDatas = std::vector<PlateToolData>{PlateAt(0, 2, 4, 1.5f, 0), PlateAt(0, -2.5f, 1.6f, 1.6f, 1)};
  level.nailToolDatas = std::vector<NailToolData>{NailAt(-1.2f, 2), NailAt(1.2f, 2), NailAt(0, -2.5f)};
  const engine::Vec2 extraAt{-2.5f, 4.25f};
  level.lockedHoleToolData->transformToolData = samples::Placement(extraAt.x, extraAt.y);
  Start(level);
  ASSERT_TRUE(RunUntilEntered());
  PlateGameController* board = Board();
  ASSERT_EQ(board->lockedHoles.size(), 1u);
  LockedHole* extra = board->lockedHoles.front().Get();
  ASSERT_NE(extra, nullptr);
  NailHole* hole = extra->hole->GetComponent<NailHole>();
  ASSERT_NE(hole, nullptr);
  Nail* discNail = NailNamed("Nail 3");
  Plate* plank = board->plates.front().Get();
  Plate* disc = board->plates.back().Get();
  ASSERT_TRUE(discNail && plank && disc);
  const engine::Vec3 plankAt = plank->transform()->position();

  TapWorld({0, -2.5f});
  ASSERT_EQ(board->selectingNail.Get(), discNail);
  TapWorld(extraAt);
  Wait(0.5);
  EXPECT_EQ(board->selectingNail.Get(), discNail) << "a closed hole takes no nail";
  EXPECT_LT(Vec2Distance(discNail, {0, -2.5f}), 0.01f);

  ClearSounds();
  board->UnlockHole();
  EXPECT_TRUE(extra->hole->activeSelf());
  EXPECT_FALSE(extra->locker->activeSelf());
  EXPECT_EQ(sounds(), std::vector<std::string>{"START_LEVEL"});
  Wait(0.5);
  TapWorld(extraAt);
  Wait(0.2);
  EXPECT_LT(Vec2Distance(discNail, extraAt), 0.01f);
  EXPECT_EQ(discNail->currentNailHole.Get(), hole);
  EXPECT_EQ(board->selectingNail.Get(), nullptr);
  EXPECT_EQ(replay->Report().moves, 1);

  ASSERT_TRUE(RunUntil([&] { return replay->Report().platesCompleted == 1; }, 5)) << "the disc, left on no nail, falls and leaves";
  EXPECT_FALSE(disc->gameObject()->activeInHierarchy());
  Wait(1);
  EXPECT_LT(engine::Vec3::Distance(plank->transform()->position(), plankAt), 0.01f) << "the plank's nails still hold it";
  EXPECT_LT(Vec2Distance(discNail, extraAt), 0.01f) << "the nail stays in the extra hole";
  EXPECT_FALSE(hole->CanPlace()) << "the nail in it fills it";

  // The plank's left nail cannot join it there.
  TapWorld({-1.2f, 2});
  TapWorld(extraAt);
  Wait(0.5);
  EXPECT_LT(Vec2Distance(NailNamed("Nail 1"), {-1.2f, 2}), 0.01f);
  EXPECT_EQ(replay->Report().moves, 1);
}

}  // namespace
}  // namespace game
