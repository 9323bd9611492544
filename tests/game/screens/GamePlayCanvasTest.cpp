/*
 * Drives the in-level screen on top of the shell fixture: its layout above the banner, its
 * settings and restart buttons, the hard level warning and the test mode extras. The fixture
 * builds a new canvas for each test, after the shell is up. Test mode is a static flag that the
 * canvas takes into account when it is built, so a test that wants it must set it first and build
 * again.
 */
#include "game/screens/GamePlayCanvas.h"

#include <gtest/gtest.h>

#include "content/GamePlayCanvasBuilder.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GameConfigController.h"
#include "game/screens/PopupSettings.h"
#include "game/ui/PopupRestart.h"
#include "game/ui/MyBannerPlaceHolder.h"
#include "game/ui/ShellTest.h"
#include "game/ui/SliderButton.h"

namespace game {
namespace {

class GamePlayCanvasTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    hud = content::BuildGamePlayCanvas();
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    // The flag is static and outlives the fixture, so it is cleared here or the next test's canvas
    // would be built in test mode.
    GameConfigController::isTestMode = false;
    ShellTest::TearDown();
  }
  GamePlayCanvas* hud = nullptr;
};

TEST_F(GamePlayCanvasTest, ThePlayAreaEndsAboveTheBottomBarWhereverTheBannerPutsIt) {
  const engine::Rect before = hud->inGameHolder->WorldRect();
  const float barHeight = hud->bottomUI->Size().y;
  // With no ad network there is no banner, and the placeholder keeps only its margin.
  EXPECT_FLOAT_EQ(hud->bannerPlaceHolder->Height(), MyBannerPlaceHolder::Margin);
  EXPECT_FLOAT_EQ(before.min.y, MyBannerPlaceHolder::Margin + barHeight);
  engine::RectTransform* banner = hud->bannerPlaceHolder->GetComponent<engine::RectTransform>();
  ASSERT_NE(banner, nullptr);
  // Setting the height by hand plays the part of a loaded banner. UpdateBottomPosition then lifts
  // the bottom bar to 150 and the play area's lower edge to 150 plus the bar's height, while the
  // upper edge stays put.
  banner->sizeDelta.y = 150;
  hud->UpdateBottomPosition();
  const engine::Rect after = hud->inGameHolder->WorldRect();
  EXPECT_FLOAT_EQ(hud->bottomUI->WorldRect().min.y, 150);
  EXPECT_FLOAT_EQ(after.min.y, 150 + barHeight);
  EXPECT_FLOAT_EQ(after.max.y, before.max.y) << "the top edge stays under the top bar";
  EXPECT_FLOAT_EQ(after.max.y, hud->topUI->WorldRect().min.y);
}

TEST_F(GamePlayCanvasTest, RestartGoesToTheFlowAndSettingsOpenWithTheWayHome) {
  Tap(*hud->settingsButton);
  auto* settings = TopCanvas::As<PopupSettings>(top->popupSettings.Get());
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->IsShowing());
  EXPECT_FALSE(settings->isFromMM);
  EXPECT_TRUE(settings->homeButton->activeSelf());
  settings->Hide();
  Tap(*hud->restartButton);
  // No map is listed here, so the level counts as its map's last: the restart offer comes first.
  auto* offer = TopCanvas::As<PopupRestart>(top->popupRestart());
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsShowing());
  // Declining the offer is what lets the restart go through, seen as one failure counted by the
  // flow.
  offer->Skip();
  EXPECT_EQ(flow->failCount, 1) << "the game controller restarted the level";
}

TEST_F(GamePlayCanvasTest, TheHardLevelWarningFadesAwayAfterTwoRealSeconds) {
  // With game time stopped, only a warning that runs on unscaled time can fade. The checks fall at
  // 1.9 s (fully opaque), 2.3 s (part faded, still active) and 2.9 s (switched off).
  engine::Time::SetTimeScale(0);
  hud->ShowWarningHardLevel();
  EXPECT_TRUE(hud->hardLevelWarning->activeSelf());
  Advance(1.9);
  EXPECT_EQ(hud->hardLevelAnimator->alpha, 1);
  Advance(0.4);
  EXPECT_TRUE(hud->hardLevelWarning->activeSelf());
  EXPECT_LT(hud->hardLevelAnimator->alpha, 1);
  Advance(0.6);
  EXPECT_FALSE(hud->hardLevelWarning->activeSelf());
}

TEST_F(GamePlayCanvasTest, TestModeShowsTheHoleTogglesOffAndTheFrameRate) {
  EXPECT_FALSE(hud->toggleAddHole->gameObject()->activeSelf());
  EXPECT_FALSE(hud->toggleRemoveHole->gameObject()->activeSelf());
  EXPECT_FALSE(hud->fpsText->gameObject()->activeSelf());
  // The canvas from SetUp was built with test mode off, so it is removed and a second one is built
  // once the flag is set.
  engine::Object::DestroyImmediate(hud->gameObject());
  GameConfigController::isTestMode = true;
  hud = content::BuildGamePlayCanvas();
  EXPECT_TRUE(hud->fpsText->gameObject()->activeSelf());
  ASSERT_TRUE(hud->toggleAddHole->gameObject()->activeSelf());
  EXPECT_FALSE(hud->IsTestAddHole());
  Tap(*hud->toggleAddHole->button);
  EXPECT_TRUE(hud->IsTestAddHole());
  EXPECT_FALSE(hud->IsTestRemoveHole());
  // Eighth-second frames, exact in binary, so the rate reads 8 and not 7.99.
  engine::FrameLoop::Advance(0.625, 0.125);
  // Five frames of 0.125 s fill the 0.625 s, and 1 / 0.125 = 8.
  EXPECT_EQ(hud->fpsText->text, "8 FPS");
}

}  // namespace
}  // namespace game
