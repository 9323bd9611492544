/*
 * Checks that the settings popup's three switches mirror and change the stored settings, and that
 * its home button acts differently depending on where the popup was opened. Show(true) means
 * opened from the main menu, Show(false) from a level. Leaving a level is detected indirectly: the
 * configuration allows an interstitial on every such exit, and a counting ad network records the
 * loads that are requested.
 */
#include "game/screens/PopupSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/economy/GameConfigController.h"
#include "game/levels/LevelController.h"
#include "game/screens/PopupMainMenu.h"
#include "game/screens/PopupWarningExit.h"
#include "game/economy/GameConfigController.h"
#include "game/ui/ShellTest.h"
#include "support/CountingAdNetwork.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/SliderButton.h"
#include "game/effects/SoundController.h"

namespace game {
namespace {

class PopupSettingsTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    sound = engine::GameObject::Create("sound")->AddComponent<SoundController>();
    settings = TopCanvas::As<PopupSettings>(top->popupSettings.Get());
    ASSERT_NE(settings, nullptr);
    config = engine::GameObject::Create("config")->AddComponent<GameConfigController>();
    // Both settings are needed for wentHome() to work: without an interstitial permitted on the
    // way out, leaving a level would leave no trace in the load count.
    config->showInterstitialWhenRestart = true;
    config->levelAllowInterstitial = 0;
    ads = std::make_unique<testing_support::CountingAdNetwork>();
  }
  void TearDown() override {
    // The counting network goes first, while the shell it was set up on still exists.
    ads.reset();
    ShellTest::TearDown();
  }
  // Returns a reference into the live save, so tests that need an earlier state must take a copy.
  SettingData& Record() { return *save->GetSaveData().settingData; }

  SoundController* sound = nullptr;
  PopupSettings* settings = nullptr;
  // Going home from a level tells the game controller, which asks for an interstitial.
  int wentHome() const { return ads->Loads(AdKind::Interstitial); }
  GameConfigController* config = nullptr;
  std::unique_ptr<testing_support::CountingAdNetwork> ads;
};

TEST_F(PopupSettingsTest, EachSwitchFlipsItsSettingInTheSaveRecord) {
  struct Case {
    const char* name;
    // A function rather than a pointer, because the table is filled before the popup is shown and
    // the slider should be looked up only afterwards.
    std::function<SliderButton*()> slider;
    bool SettingData::*field;
  };
  const Case cases[] = {
      {"sound", [this] { return settings->audioSliderButton.Get(); }, &SettingData::isSfxOn},
      {"music", [this] { return settings->musicSliderButton.Get(); }, &SettingData::isBgmOn},
      {"vibration", [this] { return settings->vibraSliderButton.Get(); }, &SettingData::isVibrateOn},
  };
  settings->Show(true);
  Advance(0.6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliderButton* slider = c.slider();
    ASSERT_NE(slider, nullptr);
    const SettingData before = Record();
    ASSERT_TRUE(before.*c.field);
    EXPECT_TRUE(slider->IsOn());
    EXPECT_EQ(slider->stateText->text, "ON");

    Tap(*slider->button);
    EXPECT_FALSE(Record().*c.field);
    EXPECT_FALSE(slider->IsOn());
    EXPECT_EQ(slider->stateText->text, "OFF");
    // Puts this one field back to true in a copy; if the copy then equals the record from before
    // the tap, no other setting moved.
    SettingData others = Record();
    others.*c.field = true;
    EXPECT_EQ(others, before) << "only its own setting changes";

    Tap(*slider->button);
    EXPECT_TRUE(Record().*c.field);
  }
}

TEST_F(PopupSettingsTest, SwitchesOpenOnTheStoredSettingsWithoutFiringTheirHandlers) {
  // Sound alone is on, so a switch that read the wrong one of sound and music would show. The
  // final comparison catches a handler that fired while the switches were being set and wrote to
  // the record.
  save->GetSaveData().settingData = SettingData{false, true, false};
  settings->Show(true);
  EXPECT_FALSE(settings->musicSliderButton->IsOn());
  EXPECT_TRUE(settings->audioSliderButton->IsOn());
  EXPECT_FALSE(settings->vibraSliderButton->IsOn());
  EXPECT_EQ(Record(), (SettingData{false, true, false}));
}

TEST_F(PopupSettingsTest, HomeFromTheMenuOnlyGoesBackToIt) {
  settings->Show(true);
  EXPECT_FALSE(settings->homeButton->activeSelf());
  // The button is hidden when the popup comes from the menu, so its handler is called directly.
  settings->OnHomeBtnClick();
  EXPECT_FALSE(settings->IsShowing());
  EXPECT_TRUE(top->popupPopupMainMenu->IsShowing());
  EXPECT_EQ(wentHome(), 0);
}

TEST_F(PopupSettingsTest, HomeFromAFreeLevelLeavesAtOnceAndFromAHardOneAsksFirst) {
  settings->Show(false);
  Advance(0.6);
  ASSERT_TRUE(settings->homeButton->activeSelf());
  Tap(*settings->homeButton->GetComponent<engine::Button>());
  EXPECT_EQ(wentHome(), 1);
  EXPECT_TRUE(top->popupPopupMainMenu->IsShowing());
  EXPECT_FALSE(settings->IsShowing());

  levels->gameMode = GameMode::Hard;
  const int lives = save->GetSaveData().hardModeStaminaInfo->Stamina();
  settings->Show(false);
  // In Hard mode the count must stay at 1 until the warning is confirmed; confirming costs one
  // life and raises it to 2.
  settings->OnHomeBtnClick();
  EXPECT_EQ(wentHome(), 1);
  PopupWarningExit* warning = TopCanvas::As<PopupWarningExit>(top->popupWarningExit());
  ASSERT_TRUE(warning->IsShowing());
  warning->OnButtonConfirm();
  EXPECT_EQ(wentHome(), 2);
  EXPECT_EQ(save->GetSaveData().hardModeStaminaInfo->Stamina(), lives - 1);
  EXPECT_FALSE(warning->IsShowing());
}

}  // namespace
}  // namespace game
