/*
 * Checks the warning shown before leaving or restarting a level: what it displays, whether
 * confirming takes a life, and whether the caller's callback then runs. A table covers
 * combinations of game mode, origin and the Classic lives option, and a separate test covers
 * having no life to pay. Lives are set directly in the live save, and where one is paid the stored
 * text is read back as well.
 */
#include "game/screens/PopupWarningExit.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/KeyValueStore.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/SaveDataJson.h"
#include "game/ui/ShellTest.h"

namespace game {
namespace {

class PopupWarningExitTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    warning = TopCanvas::As<PopupWarningExit>(top->popupWarningExit());
  }
  // Gives a reference into the live save, so assigning to it sets up the lives that the popup will
  // see. Modes other than Art and Hard get the Classic lives.
  StaminaInfo& Lives(GameMode mode) {
    SaveData& data = save->GetSaveData();
    if (mode == GameMode::Art) return *data.artModeStaminaInfo;
    if (mode == GameMode::Hard) return *data.hardModeStaminaInfo;
    return *data.classicModeStaminaInfo;
  }
  PopupWarningExit* warning = nullptr;
};

TEST_F(PopupWarningExitTest, ConfirmingTakesALifeOnlyWhereLeavingCostsOne) {
  struct Case {
    GameMode mode;
    bool fromSetting;
    bool classicLives;
    int livesTaken;
    bool goesOn;
  };
  // Art costs nothing from settings but one life from a restart, while Hard costs one either way.
  // Classic without lives closes the warning yet never runs the callback.
  const Case cases[] = {
      {GameMode::Art, true, false, 0, true},     {GameMode::Hard, true, false, 1, true},
      {GameMode::Classic, true, true, 1, true},  {GameMode::Classic, true, false, 0, false},
      {GameMode::Hard, false, false, 1, true},   {GameMode::Art, false, false, 1, true},
  };
  auto* config = engine::GameObject::Create("config")->AddComponent<GameConfigController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " fromSetting " << c.fromSetting
                                    << " classicLives " << c.classicLives);
    config->useStaminaClassicMode = c.classicLives;
    // Refilled for each case, since an earlier one may have taken a life from the same mode; a
    // paying case ends at 3 - 1 = 2.
    Lives(c.mode).stamina = 3;
    int calls = 0;
    warning->Show(c.mode, [&] { ++calls; }, c.fromSetting);
    ASSERT_TRUE(warning->IsShowing());
    EXPECT_EQ(warning->isFromSettingShow.front()->activeSelf(), c.fromSetting);
    EXPECT_EQ(warning->isFromRestartShow.front()->activeSelf(), !c.fromSetting);
    EXPECT_EQ(warning->hardStaminaShow.front()->activeSelf(), c.mode == GameMode::Hard || (c.mode == GameMode::Classic && c.classicLives));
    warning->OnButtonConfirm();
    EXPECT_EQ(Lives(c.mode).Stamina(), 3 - c.livesTaken);
    if (c.livesTaken > 0) {
      SaveData stored;
      // Nothing here asks for a save, so the stored text can match the live lives only if
      // confirming wrote it.
      ASSERT_TRUE(SaveDataJson::FromText(engine::KeyValueStore::GetString("save"), stored, nullptr));
      const SaveData& live = save->GetSaveData();
      EXPECT_EQ(stored.artModeStaminaInfo, live.artModeStaminaInfo) << "a life paid is saved at once";
      EXPECT_EQ(stored.hardModeStaminaInfo, live.hardModeStaminaInfo);
      EXPECT_EQ(stored.classicModeStaminaInfo, live.classicModeStaminaInfo);
    }
    EXPECT_EQ(calls, c.goesOn ? 1 : 0);
    EXPECT_FALSE(warning->IsShowing());
  }
}

TEST_F(PopupWarningExitTest, WithoutALifeToPayTheWarningStays) {
  // With 0 lives the confirm is refused: the callback does not run, the popup stays open and the
  // count stays at 0 rather than reaching -1.
  Lives(GameMode::Hard).stamina = 0;
  int calls = 0;
  warning->Show(GameMode::Hard, [&] { ++calls; }, false);
  warning->OnButtonConfirm();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(warning->IsShowing());
  EXPECT_EQ(Lives(GameMode::Hard).Stamina(), 0) << "lives never go below none";
}

}  // namespace
}  // namespace game
