/*
 * Checks how a popup opens and how it is ordered among its siblings, using real popups from the
 * shell's top canvas. The scale of the popup's content tells whether the opening animation is
 * running: 0 at the start, 1 when it has finished.
 */
#include "game/ui/BasePopup.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/ui/PopupLoading.h"
#include "game/screens/PopupSettings.h"
#include "game/ui/ShellTest.h"

namespace game {
namespace {

class BasePopupTest : public shell_test::ShellTest {
 protected:
  static float Scale(const BasePopup& popup) { return popup.scaleContent->localScale().x; }
};

TEST_F(BasePopupTest, TheOpenAnimationRunsWhileTheGameIsPaused) {
  // With game time stopped, the scale can only grow if the animation runs on unscaled time.
  engine::Time::SetTimeScale(0);
  PopupSettings* settings = TopCanvas::As<PopupSettings>(top->popupSettings.Get());
  ASSERT_NE(settings, nullptr);
  settings->Show(true);
  EXPECT_EQ(Scale(*settings), 0);
  Advance(0.2);
  EXPECT_GT(Scale(*settings), 0);
  Advance(0.4);
  EXPECT_EQ(Scale(*settings), 1);
}

TEST_F(BasePopupTest, ShowingAVisiblePopupMovesItOnTopWithoutReplayingTheAnimation) {
  PopupSettings* settings = TopCanvas::As<PopupSettings>(top->popupSettings.Get());
  BasePopup* loading = top->popupLoading.Get();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(loading, nullptr);
  settings->Show(true);
  Advance(0.6);
  loading->Show();
  EXPECT_GT(loading->transform()->GetSiblingIndex(), settings->transform()->GetSiblingIndex());
  settings->Show(true);
  EXPECT_GT(settings->transform()->GetSiblingIndex(), loading->transform()->GetSiblingIndex());
  Frame();
  // A replay would leave the scale below 1 after this single frame, as the reopening after Hide()
  // does below.
  EXPECT_EQ(Scale(*settings), 1);

  settings->Hide();
  EXPECT_FALSE(settings->IsShowing());
  settings->Show(true);
  Frame();
  EXPECT_LT(Scale(*settings), 1) << "shown again after hiding, it opens again";
}

}  // namespace
}  // namespace game
