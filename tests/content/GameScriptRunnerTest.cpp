/*
 * Runs short scripts against a live scene and checks both the outcome and the wording of a
 * failure. Two tests build a small menu whose button swaps the menu for a label, so a tap leaves a
 * visible trace that later steps can check. The third starts a shipped level and lets the script
 * solve it. The runner and the event system share the fixture's input, so a scripted tap takes the
 * same way as a pointer.
 */
#include "content/GameScriptRunner.h"

#include <gtest/gtest.h>

#include "content/levelkit/ShippedLevels.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelController.h"
#include "support/LevelSceneTest.h"

namespace content {
namespace {

class GameScriptRunnerTest : public testing_support::LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    engine::EventSystem::inputSource = &input;
  }
  void TearDown() override {
    engine::EventSystem::inputSource = nullptr;
    LevelSceneTest::TearDown();
  }

  // A menu with a Play button that hides the menu and shows a level text.
  void BuildMenu() {
    engine::Camera::SetScreenSize({1080, 1920});
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    engine::SceneManager::DontDestroyOnLoad(root);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    menu = engine::GameObject::Create("Menu", root);
    menu->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* play = engine::GameObject::Create("Button Play", menu);
    auto* rect = play->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->sizeDelta = {400, 160};
    play->AddComponent<engine::Image>();
    label = engine::GameObject::Create("LevelText", root);
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>()->text = "Level 1";
    // Hidden from the start, so the label can show only after the button was really clicked.
    label->SetActive(false);
    // Nothing else in the fixture switches these two objects, so finding them swapped proves that
    // the tap went through the event system to the button.
    play->AddComponent<engine::Button>()->onClick.AddListener([this] {
      menu->SetActive(false);
      label->SetActive(true);
    });
  }

  // Returns the runner even when the time runs out, and leaves the verdict to the test. Its object
  // is not destroyed here, because the caller still reads the result from it.
  GameScriptRunner* Run(const std::string& script, double seconds) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(ParseGameScript(script, steps, &error)) << error;
    engine::GameObject* go = engine::GameObject::Create("Script");
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* runner = go->AddComponent<GameScriptRunner>();
    runner->input = &input;
    runner->steps = steps;
    RunUntil([runner] { return runner->Finished(); }, seconds);
    return runner;
  }

  engine::GameObject* menu = nullptr;
  engine::GameObject* label = nullptr;
};

TEST_F(GameScriptRunnerTest, TapsTheInterfaceThroughThePointerAndChecksWhatShows) {
  BuildMenu();
  // A name may be a path. Canvas/LevelText finds the label under its parent, while Menu/LevelText
  // matches nothing and so counts as hidden.
  GameScriptRunner* runner = Run(
      "expect Menu visible\n"
      "expect LevelText hidden\n"
      "tap \"Button Play\"\n"
      "wait 0.1\n"
      "expect Menu hidden\n"
      "expect LevelText text=Level 1\n"
      "expect Canvas/LevelText visible\n"
      "expect Menu/LevelText hidden\n",
      5);
  ASSERT_TRUE(runner->Finished());
  EXPECT_TRUE(runner->Passed()) << runner->Failure();
}

TEST_F(GameScriptRunnerTest, StopsAtTheFirstExpectationThatFailsAndNamesIt) {
  BuildMenu();
  GameScriptRunner* runner = Run(
      "wait 0.1\n"
      "expect LevelText text=Level 2\n"
      "tap \"Button Play\"\n",
      5);
  ASSERT_TRUE(runner->Finished());
  EXPECT_FALSE(runner->Passed());
  // The label is still inactive, so the step fails for not being shown and not for its text, which
  // would be Level 1.
  EXPECT_EQ(runner->Failure(), "step 2 (line 2: expect LevelText text=Level 2): 'LevelText' is not shown");
  EXPECT_TRUE(menu->activeSelf()) << "nothing after the failed step ran";

  // A tap on a name that is not there fails its step; it is not skipped.
  GameScriptRunner* missing = Run("tap Shop\n", 5);
  EXPECT_EQ(missing->Failure(), "step 1 (line 1: tap Shop): nothing named 'Shop' is shown");
}

// The current level's shipped solution, played through the real touch path, wins it.
TEST_F(GameScriptRunnerTest, SolvePlaysTheShippedSolution) {
  const std::vector<ShippedLevel> shipped = LoadShippedLevels();
  ASSERT_FALSE(shipped.empty());
  Start(shipped.front().bytes);
  ASSERT_TRUE(RunUntilEntered());
  game::LevelController* levels = game::LevelController::Instance();
  ASSERT_NE(levels, nullptr);
  // Start was given only the level's bytes, so the test tells the level controller by hand which
  // map and sub-level are being played. The name check below guards this: with another name, solve
  // would look for another level's solution.
  levels->CountTotalLevel();
  levels->currentMapIndex = shipped.front().map;
  levels->currentSubLevel = 1;
  ASSERT_EQ(levels->GetCurrentLevelName(), shipped.front().name);
  GameScriptRunner* runner = Run("solve\n", 120);
  EXPECT_TRUE(runner->Passed()) << runner->Failure();
  const game::PlateGameController* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isWon);
}

}  // namespace
}  // namespace content
