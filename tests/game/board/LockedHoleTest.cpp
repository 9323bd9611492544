#include "game/board/LockedHole.h"

#include <gtest/gtest.h>

#include "content/BoardTemplates.h"
#include "engine/tween/TweenManager.h"
#include "game/board/BoardTest.h"

namespace game {
namespace {

using LockedHoleTest = testing_support::BoardTest;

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

}  // namespace
}  // namespace game
