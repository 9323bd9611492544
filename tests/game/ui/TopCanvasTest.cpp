/*
 * Exercises the top canvas as the owner of the overlay, the toast, the touch blocker and the
 * popups, and as the reader of the back key. Timed behaviour is checked by advancing the clock to
 * points before and after each expected change. The back key tests go further and drive whole
 * popup flows: the test's input object is handed to the canvas, and each press must reach the
 * topmost popup or, with none open, the level.
 */
#include "game/ui/TopCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "content/GamePlayCanvasBuilder.h"
#include "game/levels/LevelController.h"
#include "game/ui/BasePopup.h"
#include "game/screens/PopupWarningExit.h"
#include "game/screens/GamePlayCanvas.h"
#include "game/ui/PopupLoading.h"
#include "game/screens/PopupMainMenu.h"
#include "game/screens/PopupQuitGame.h"
#include "game/screens/PopupSettings.h"
#include "game/ui/ShellTest.h"

namespace game {
namespace {

class TopCanvasTest : public shell_test::ShellTest {
 protected:
  engine::GameObject* Overlay() const { return top->overlay->gameObject(); }
  float OverlayAlpha() const { return top->overlay->alpha; }
};

TEST_F(TopCanvasTest, AForcedHideNeverCallsBackEvenDuringAFade) {
  int shown = 0;
  int hidden = 0;
  top->ActiveOverlay(true, false, [&] { ++shown; });
  // A tenth of a second leaves the fade-in unfinished, so the forced hide below interrupts it with
  // its callback still pending.
  Advance(0.1);
  ASSERT_TRUE(Overlay()->activeSelf());
  top->ActiveOverlay(false, true, [&] { ++hidden; }, TopCanvas::NoAutoHide);
  EXPECT_FALSE(Overlay()->activeSelf());
  EXPECT_EQ(OverlayAlpha(), 0);
  // A whole second is longer than any fade here, so a callback that was merely late would show up
  // in the counts.
  Advance(1);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 0) << "the interrupted fade-in does not call back either";

  // A forced show does call back, and before the call returns; of the forced calls only the hide
  // is silent.
  top->ActiveOverlay(true, true, [&] { ++shown; });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(OverlayAlpha(), 1);
  top->ActiveOverlay(false, true, [&] { ++hidden; });
  Advance(1);
  EXPECT_EQ(hidden, 0);
  EXPECT_FALSE(Overlay()->activeSelf());
}

TEST_F(TopCanvasTest, GentleShowAndHideFadeOnRealTimeThenCallBack) {
  // With the time scale at zero, scaled time stands still, so a fade that ran on it would never
  // move.
  engine::Time::SetTimeScale(0);
  int shown = 0;
  int hidden = 0;
  top->ActiveOverlay(true, false, [&] { ++shown; });
  // The fade is caught near its middle. By 0.35 seconds in total it must be complete and have
  // called back once.
  Advance(0.15);
  EXPECT_GT(OverlayAlpha(), 0.2f);
  EXPECT_LT(OverlayAlpha(), 0.8f);
  EXPECT_EQ(shown, 0);
  Advance(0.2);
  EXPECT_EQ(OverlayAlpha(), 1);
  EXPECT_EQ(shown, 1);

  top->ActiveOverlay(false, false, [&] { ++hidden; });
  Advance(0.15);
  EXPECT_TRUE(Overlay()->activeSelf());
  EXPECT_EQ(hidden, 0);
  Advance(0.2);
  EXPECT_FALSE(Overlay()->activeSelf());
  EXPECT_EQ(OverlayAlpha(), 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(shown, 1);
}

TEST_F(TopCanvasTest, AnAutomaticHideComesWithoutACallbackAndOnlyForItsOwnShowing) {
  int calls = 0;
  top->ActiveOverlay(true, true, [&] { ++calls; }, 1);
  // The hide is due at 1 second: the overlay is still there at 0.9 and gone at 1.1. The single
  // call counted comes from the showing itself.
  Advance(0.9);
  EXPECT_TRUE(Overlay()->activeSelf());
  Advance(0.2);
  EXPECT_FALSE(Overlay()->activeSelf());
  EXPECT_EQ(calls, 1);

  top->ActiveOverlay(true, true, nullptr, 1);
  Advance(0.5);
  // The first showing's timer would fire half a second from here. Waiting a full second passes
  // that moment, so a timer left running would be noticed.
  top->ActiveOverlay(true, true, nullptr, TopCanvas::NoAutoHide);
  Advance(1);
  EXPECT_TRUE(Overlay()->activeSelf()) << "the earlier showing's timer must not hide the later one";
}

TEST_F(TopCanvasTest, TheToastRisesFadesInHoldsThenFadesAway) {
  engine::CanvasGroup* toast = top->toastCanvasGroup.Get();
  ASSERT_NE(toast, nullptr);
  auto* rect = toast->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  top->ShowToast("Saved");
  EXPECT_EQ(top->toastText->text, "Saved");
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  // The checks fall at 0.1, 0.6, 1.25 and 1.65 seconds after the call: fading in, fully shown at
  // its end height, fading out, and hidden.
  Advance(0.1);
  EXPECT_GT(toast->alpha, 0);
  EXPECT_LT(toast->alpha, 1);
  EXPECT_GT(rect->anchoredPosition.y, TopCanvas::ToastStartY);
  Advance(0.5);
  EXPECT_EQ(toast->alpha, 1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, TopCanvas::ToastEndY);
  Advance(0.65);
  EXPECT_GT(toast->alpha, 0);
  EXPECT_LT(toast->alpha, 1);
  Advance(0.4);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(TopCanvasTest, ASecondToastRestartsTheShowingWithItsText) {
  engine::CanvasGroup* toast = top->toastCanvasGroup.Get();
  top->ShowToast("First");
  // At 1.2 seconds the first toast is near its end. The check after the next 0.8 seconds is 2.0
  // after the first toast, when it would be gone, but only 0.8 after the second, which is still
  // held at full alpha.
  Advance(1.2);
  top->ShowToast("Second");
  Advance(0.8);
  EXPECT_TRUE(toast->gameObject()->activeSelf()) << "the first toast's end must not hide the second";
  EXPECT_EQ(toast->alpha, 1);
  EXPECT_EQ(top->toastText->text, "Second");
  Advance(0.8);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(TopCanvasTest, EveryPopupExistsHiddenUnderItsHolderAndOnDemandOnesAreMadeOnce) {
  // These popups are expected as soon as the canvas is built, and a missing one would leave its
  // handle null.
  BasePopup* scenePopups[] = {top->popupCheat.Get(),         top->popupAdNotify.Get(),  top->popupAskAdOpenHole.Get(),
                              top->popupUpdate.Get(),        top->popupTheme.Get(),     top->popupShop.Get(),
                              top->popupPromptGem.Get(),     top->popupReceiveReward.Get(),
                              top->popupChooseCurrency.Get()};
  for (BasePopup* popup : scenePopups) {
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << popup->gameObject()->name();
  }
  EXPECT_NE(top->popupSettings.Get(), nullptr);
  EXPECT_NE(top->popupPopupMainMenu.Get(), nullptr);
  EXPECT_NE(top->popupLoading.Get(), nullptr);

  struct Case {
    const char* name;
    std::function<BasePopup*()> get;
  };
  const Case cases[] = {{"PopupBuyPreBooster", [this] { return top->popupBuyPreBooster(); }},
                        {"PopupRestart", [this] { return top->popupRestart(); }},
                        {"PopupBuildRoom", [this] { return top->popupBuildRoom(); }},
                        {"PopupSelectBoosterPreLevel", [this] { return top->popupSelectBoosterPreLevel(); }},
                        {"PopupBuyStamina", [this] { return top->popupBuyStamina(); }},
                        {"PopupOutOfTime", [this] { return top->popupOutOfTime(); }}};
  // Each getter is called twice and must return the same object, so a repeated request does not
  // build a second popup under the holder.
  for (const Case& c : cases) {
    BasePopup* first = c.get();
    ASSERT_NE(first, nullptr) << c.name;
    EXPECT_EQ(c.get(), first) << c.name;
    EXPECT_EQ(first->gameObject()->name(), c.name);
    EXPECT_EQ(first->gameObject()->parent(), top->popupHolder->gameObject());
    EXPECT_FALSE(first->gameObject()->activeSelf());
  }
  EXPECT_EQ(top->popupWarningExit(), top->popupWarningExit());
  EXPECT_FALSE(top->popupWarningExit()->gameObject()->activeSelf());
}

TEST_F(TopCanvasTest, TheTouchBlockerFollowsItsSwitch) {
  top->ShowBlockTouch(true);
  EXPECT_TRUE(top->blockTouch->activeSelf());
  top->ShowBlockTouch(false);
  EXPECT_FALSE(top->blockTouch->activeSelf());
}

// The back key as the display reports it, read by the top canvas in the next frame's update.
class TopCanvasBackKeyTest : public TopCanvasTest {
 protected:
  void SetUp() override {
    TopCanvasTest::SetUp();
    // The canvas keeps a static pointer to this fixture's input. TearDown sets it back to null
    // before the fixture is destroyed, or it would dangle into the next test.
    TopCanvas::inputSource = &input;
  }
  void TearDown() override {
    TopCanvas::inputSource = nullptr;
    TopCanvasTest::TearDown();
  }
  void Back() {
    input.QueueBackKey();
    // The first BeginFrame turns the queued key into this frame's press, which the update in
    // Frame() reads. The second one ends the press, so a later frame does not see it again.
    input.BeginFrame();
    Frame();
    input.BeginFrame();
  }
  bool Showing(const BasePopup* popup) const { return popup && popup->IsShowing(); }
};

TEST_F(TopCanvasBackKeyTest, InALevelBackOpensTheSettingsAndThenClosesWhatIsOnTop) {
  // The hard mode is what makes the home button ask first, and it is also why the lives are read
  // from the hard mode's stamina record.
  levels->gameMode = GameMode::Hard;
  ASSERT_NE(content::BuildGamePlayCanvas(), nullptr);
  auto* settings = TopCanvas::As<PopupSettings>(top->popupSettings.Get());

  Back();
  ASSERT_TRUE(settings->IsShowing()) << "with no popup open, back opens the level's settings";
  EXPECT_FALSE(settings->isFromMM);
  Advance(0.6);
  Tap(*settings->homeButton->GetComponent<engine::Button>());
  auto* warning = TopCanvas::As<PopupWarningExit>(top->popupWarningExit());
  ASSERT_TRUE(warning->IsShowing()) << "leaving a hard level asks first";
  // The count is taken while the warning is open, so it is the value that backing out must leave
  // unchanged.
  const int lives = save->GetSaveData().hardModeStaminaInfo->Stamina();

  Back();
  EXPECT_FALSE(warning->IsShowing()) << "the warning on top closes first";
  EXPECT_TRUE(settings->IsShowing());
  EXPECT_EQ(save->GetSaveData().hardModeStaminaInfo->Stamina(), lives) << "backing out costs no life";
  Back();
  EXPECT_FALSE(settings->IsShowing());
  EXPECT_FALSE(Showing(top->popupPopupMainMenu.Get())) << "closing the settings stays in the level";
  EXPECT_FALSE(Showing(top->popupQuitGame.Get()));

  // Mid scene change, or with the screen held still, a press is dropped.
  top->ActiveOverlay(true, true, {});
  Back();
  EXPECT_FALSE(settings->IsShowing());
  // The forced hide removes the overlay at once, so the next press is stopped by the touch blocker
  // alone.
  top->ActiveOverlay(false, true, {});
  top->ShowBlockTouch(true);
  Back();
  EXPECT_FALSE(settings->IsShowing());
  top->ShowBlockTouch(false);
  // With overlay and blocker both gone the same press opens the settings, which shows that they
  // were the reason the earlier ones did nothing.
  Back();
  EXPECT_TRUE(settings->IsShowing());
}

TEST_F(TopCanvasBackKeyTest, OnTheHomeScreenBackAsksBeforeQuittingAndBackAgainStays) {
  auto* menu = TopCanvas::As<PopupMainMenu>(top->popupPopupMainMenu.Get());
  auto* quit = TopCanvas::As<PopupQuitGame>(top->popupQuitGame.Get());
  ASSERT_NE(quit, nullptr);
  menu->Show();
  Back();
  ASSERT_TRUE(quit->IsShowing());
  // The menu is still showing underneath, so the quit question must count as the topmost popup for
  // the next press to close it and not the menu.
  EXPECT_EQ(top->TopPopup(), quit);
  Back();
  EXPECT_FALSE(quit->IsShowing());
  EXPECT_TRUE(menu->IsShowing());

  // Back opens the question a second time, to check that the stay button leaves the menu in place
  // just as the back key did.
  Back();
  Advance(0.6);
  Tap(*quit->stayButton);
  EXPECT_FALSE(quit->IsShowing());
  EXPECT_TRUE(menu->IsShowing());

  // Settings opened from the menu close on back; the menu underneath is not asked.
  Tap(*menu->settingsButton);
  ASSERT_TRUE(top->popupSettings->IsShowing());
  Back();
  EXPECT_FALSE(top->popupSettings->IsShowing());
  EXPECT_FALSE(quit->IsShowing());

  // A popup with no way out keeps the press to itself.
  top->popupLoading->Show();
  // The loading popup is on top and does not close. If the press went past it to the menu, the
  // quit question would open.
  Back();
  EXPECT_TRUE(top->popupLoading->IsShowing());
  EXPECT_FALSE(quit->IsShowing());
}

}  // namespace
}  // namespace game
