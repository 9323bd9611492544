/*
 * Runs the level clock against a board with one plate, a timer bar and a lose panel that only
 * records its calls. The clock starts after the board's entry delay, counts down with the frames
 * and shows its value on the bar. It ends in one of two ways: falling below zero reports a
 * time-out to the panel, and removing the last plate wins and stops it. Starting it again with a
 * new amount refills the bar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/BoardTest.h"
#include "game/board/LosePanel.h"
#include "game/board/PlateGameController.h"
#include "game/board/TimeModeControl.h"
#include "game/ui/TimerProgress.h"

namespace game {
namespace {

// Stands for the level screen's lose panel: it hears what the board tells it.
class HeardLosePanel : public engine::Component, public LosePanel {
 public:
  // Kept as a list so that a second report of the same loss would show up.
  std::vector<LoseType> shown;
  int hidden = 0;
  void ShowLose(LoseType why) override { shown.push_back(why); }
  void HideLose() override { ++hidden; }
};

class TimeModeControlTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Board");
    board = go->AddComponent<PlateGameController>();
    timer = go->AddComponent<TimeModeControl>();
    engine::GameObject* barObject = engine::GameObject::Create("TimerProgress");
    barObject->AddComponent<engine::RectTransform>();
    bar = barObject->AddComponent<TimerProgress>();
    bar->canvasGroup = barObject->AddComponent<engine::CanvasGroup>();
    bar->progressSlider = barObject->AddComponent<engine::Slider>();
    engine::GameObject* text = engine::GameObject::Create("Text", barObject);
    text->AddComponent<engine::RectTransform>();
    bar->timeText = text->AddComponent<engine::Text>();
    // An untimed level keeps the bar hidden; the clock shows it.
    barObject->SetActive(false);
    panel = engine::GameObject::Create("LosePanel")->AddComponent<HeardLosePanel>();
    // One plate keeps the level unfinished, and removing it is what wins.
    board->plates.emplace_back(MakePlate({0, 0}));
  }

  // The level is entered a short pause after the board starts; its clock starts then.
  void Enter(int limit) {
    // The limit has to be set before the delay runs out, because the clock starts from it.
    timer->levelTimeLimit = limit;
    Advance(PlateGameController::LevelEnterDelay + 0.05);
    ASSERT_TRUE(timer->started);
  }
  // Frames until the clock reads `seconds` or less.
  void RunDownTo(float seconds) {
    // The counter falls by whole frames, so it may stop slightly under `seconds`. The frame limit
    // and the check of started end the loop if the clock stands still or stops.
    for (int i = 0; i < 100000 && timer->counter > seconds && timer->started; ++i) Frame();
  }
  std::string Shown() const { return bar->timeText->text; }

  PlateGameController* board = nullptr;
  TimeModeControl* timer = nullptr;
  TimerProgress* bar = nullptr;
  HeardLosePanel* panel = nullptr;
};

TEST_F(TimeModeControlTest, CountsDownBlinksAndLosesOnTheFirstFrameBelowZero) {
  Enter(65);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_LT(timer->counter, 65.0f);
  // As it starts, before any frame counts.
  timer->StartCount(65);
  EXPECT_EQ(Shown(), "1:5s");
  EXPECT_FLOAT_EQ(bar->progressSlider->maxValue, 65);
  EXPECT_FLOAT_EQ(bar->progressSlider->value(), 65);
  EXPECT_FALSE(bar->isBlinking);

  RunDownTo(2.5f);
  EXPECT_EQ(Shown(), "0:2s");
  EXPECT_TRUE(bar->isBlinking);
  // A quarter of a second is enough for the fade to leave full opacity; it must not go under
  // BlinkAlpha.
  Advance(0.25);
  EXPECT_LT(bar->canvasGroup->alpha, 1.0f);
  EXPECT_GE(bar->canvasGroup->alpha, TimerProgress::BlinkAlpha);

  RunDownTo(0.4f);
  EXPECT_EQ(Shown(), "0:0s");
  EXPECT_TRUE(panel->shown.empty());
  // Zero itself is not yet a loss: the clock must still be running before each frame until the
  // counter is negative.
  while (timer->counter >= 0) {
    ASSERT_TRUE(timer->started);
    Frame();
  }
  EXPECT_FALSE(timer->started);
  EXPECT_EQ(panel->shown, std::vector<LoseType>{LoseType::TimeOut});
  const float atLoss = timer->counter;
  // A further 2 s must neither move the counter nor report the loss again.
  Advance(2);
  EXPECT_FLOAT_EQ(timer->counter, atLoss);
  EXPECT_EQ(panel->shown.size(), 1u);

  // Bought time starts from what was bought, full, and the blink stops.
  timer->StartCount(30);
  EXPECT_EQ(Shown(), "0:30s");
  EXPECT_FLOAT_EQ(bar->progressSlider->maxValue, 30);
  EXPECT_FLOAT_EQ(bar->progressSlider->value(), 30);
  EXPECT_FALSE(bar->isBlinking);
  EXPECT_FLOAT_EQ(bar->canvasGroup->alpha, 1);
}

TEST_F(TimeModeControlTest, TheTextReadsMinutesAndSecondsWithoutLeadingZeros) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{65, "1:5s"}, {60, "1:0s"}, {59.99f, "0:59s"}, {125.5f, "2:5s"}, {0.4f, "0:0s"}, {600, "10:0s"}};
  // 59.99 must read 59 and not 60, since seconds are cut and not rounded; 125.5 leaves 5.5 after
  // two minutes and reads 5.
  for (const auto& c : cases) {
    bar->UpdateText(c.seconds, 600);
    EXPECT_EQ(Shown(), c.text) << c.seconds;
  }
}

TEST_F(TimeModeControlTest, APlateLeavingInTimeWinsAndTheClockStopsAtOnce) {
  Enter(5);
  RunDownTo(0.5f);
  board->RemovePlate(board->plates.front().Get(), true);
  EXPECT_TRUE(board->isWon);
  const float atWin = timer->counter;
  EXPECT_GT(atWin, 0.4f);
  // The win steps wait 1.3 s; the clock must not run out meanwhile, nor after.
  Advance(PlateGameController::WinDelay + 1);
  EXPECT_FALSE(timer->started);
  EXPECT_FLOAT_EQ(timer->counter, atWin);
  EXPECT_TRUE(panel->shown.empty());
}

TEST_F(TimeModeControlTest, AnUntimedLevelRunsNoClock) {
  // A limit of 0 marks a level without a clock: it doesn't start, and the bar stays hidden as
  // SetUp left it.
  timer->levelTimeLimit = 0;
  Advance(3);
  EXPECT_FALSE(timer->started);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
