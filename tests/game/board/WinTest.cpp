/*
 * Follows plates off the board and into a win or a loss. A PlateBasket reports a plate that lies
 * wholly inside it to PlateGameController::OnPlateComplete; the controller removes it, pays wood
 * the first time, and declares the win when no plate that must leave remains. What comes after a
 * win or loss runs through callbacks on the board, which the tests replace with counters and
 * lists, partly after a delay, so Advance decides which steps have happened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/board/BoardTest.h"
#include "game/board/PlateBasket.h"
#include "game/board/PlateGameController.h"
#include "game/common/GameConstant.h"
#include "game/ui/EventSystemServiceStatic.h"

namespace game {
namespace {

class RemoveListener : public engine::Component {
 public:
  std::vector<Plate*> removed;
  void OnRemovePlate(Plate* plate) { removed.push_back(plate); }
};

class WinTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    board = engine::GameObject::Create("board")->AddComponent<PlateGameController>();
    // Both callbacks just record, so a test sees whether and when the board asked for the next
    // level and how much wood it handed over.
    board->startNextLevel = [this] { ++nextLevels; };
    board->addSavedWood = [this](int wood) { savedWood.push_back(wood); };
    listener = engine::GameObject::Create("listener")->AddComponent<RemoveListener>();
    EventSystemServiceStatic::AddListener(listener, GameConstant::BatchEventName::OnRemovePlate,
                                          EventDelegate::Bind(listener, &RemoveListener::OnRemovePlate));
  }

  // A bottom basket: a trigger box whose top edge is at y = -3.
  PlateBasket* MakeBasket(engine::Vec2 size = {12, 8}) {
    // The centre lies half a height below -3: with the default size of 12 by 8 it is at y = -7 and
    // the box reaches from -11 to -3.
    auto* box = Make<engine::BoxCollider2D>("basket", {0, -3 - size.y / 2});
    box->SetIsTrigger(true);
    box->SetSize(size);
    auto* basket = box->gameObject()->AddComponent<PlateBasket>();
    basket->myCollider = box;
    basket->InitOnPlateDrop([this](Plate* plate) { board->OnPlateComplete(plate); });
    board->plateBaskets.emplace_back(basket);
    return basket;
  }
  Plate* AddPlate(engine::Vec2 position) {
    Plate* plate = MakePlate(position);
    board->plates.emplace_back(plate);
    return plate;
  }

  PlateGameController* board = nullptr;
  RemoveListener* listener = nullptr;
  int nextLevels = 0;
  std::vector<int> savedWood;
};

TEST_F(WinTest, AFreePlateFallsIntoTheBasketAndPaysOnce) {
  MakeBasket();
  Plate* falling = AddPlate({0, 0});
  falling->GetComponent<engine::Rigidbody2D>()->SetGravityScale(1);
  // Without gravity this plate stays on the board and keeps the first plate's removal from winning
  // the level.
  Plate* staying = AddPlate({4, 4});

  Advance(2);
  EXPECT_FALSE(falling->gameObject()->activeSelf());
  ASSERT_EQ(board->plates.size(), 1u);
  EXPECT_EQ(board->plates[0], staying);
  ASSERT_EQ(board->completedPlates.size(), 1u);
  EXPECT_EQ(listener->removed, std::vector<Plate*>{falling});
  const int wood = board->collectedWood;
  EXPECT_GE(wood, 1);
  EXPECT_LE(wood, 5);
  EXPECT_FALSE(board->isWon);

  // Back through undo and out again: announced again, but no second wood.
  board->plates.emplace_back(falling);
  // completedPlates still holds the plate from its first exit, and that entry is what stops a
  // second payment.
  board->RemovePlate(falling, false);
  EXPECT_EQ(listener->removed.size(), 2u);
  EXPECT_EQ(board->collectedWood, wood);
  EXPECT_EQ(board->completedPlates.size(), 1u);
}

TEST_F(WinTest, WoodPerPlateStaysWithinOneToFive) {
  // Fifty plates at 1 to 5 wood each give 50 to 250 in total. Were the five values equally likely,
  // a sum of exactly 50 would need fifty ones in a row, so the last check does not fail by chance
  // in practice.
  for (int i = 0; i < 50; ++i) board->RemovePlate(MakePlate({0, 0}), true);
  EXPECT_GE(board->collectedWood, 50);
  EXPECT_LE(board->collectedWood, 250);
  EXPECT_GT(board->collectedWood, 50);  // the draw is not stuck at its low end
}

TEST_F(WinTest, TheBasketArmsOnlyAfterHalfASecond) {
  PlateBasket* basket = MakeBasket();
  // The plate lies inside the basket from the start and does not move, so it must be taken when
  // the basket arms and not just on entering.
  Plate* plate = AddPlate({0, -6});
  AddPlate({4, 4});
  Advance(0.4);
  EXPECT_FALSE(basket->activated);
  EXPECT_TRUE(plate->gameObject()->activeSelf());
  EXPECT_TRUE(board->completedPlates.empty());
  // Brings the total to 0.7 s; the two checks place the arming between 0.4 s and 0.7 s.
  Advance(0.3);
  EXPECT_TRUE(basket->activated);
  EXPECT_EQ(board->completedPlates.size(), 1u);
}

TEST_F(WinTest, APlatePartlyInsideIsNotTaken) {
  MakeBasket();
  Plate* plate = AddPlate({0, -3});  // straddles the basket's top edge
  AddPlate({4, 4});
  Advance(1);
  EXPECT_TRUE(plate->gameObject()->activeSelf());
  EXPECT_TRUE(board->completedPlates.empty());

  // The basket has been armed for a while, so 0.1 s is enough. The plate was touching it all
  // along, which means that being fully inside is tested again while it stays there.
  plate->transform()->SetPosition({0, -5, 0});
  Advance(0.1);
  EXPECT_EQ(board->completedPlates.size(), 1u);
}

TEST_F(WinTest, WinFollowsTheLastPlateThatMustLeaveAfterItsDelay) {
  Plate* must = AddPlate({0, 0});
  Plate* ignored = AddPlate({4, 0});
  board->AddIgnorePlate(ignored);
  // Added twice on purpose: the list must hold a plate once.
  board->AddIgnorePlate(ignored);
  EXPECT_EQ(board->ignoreWinPlates.size(), 1u);
  EXPECT_FALSE(board->isWon);
  // The flag is static and outlives a board, so winning has to clear it for the next level.
  PlateGameController::unlockedHole = true;

  board->RemovePlate(must, true);
  // The win is declared at once although the ignored plate is still there. The next level and the
  // saved wood wait until between 1.2 s and 1.4 s after it.
  EXPECT_TRUE(board->isWon);
  EXPECT_FALSE(PlateGameController::unlockedHole);
  Advance(1.2);
  EXPECT_EQ(nextLevels, 0);
  EXPECT_TRUE(savedWood.empty());
  Advance(0.2);
  EXPECT_EQ(nextLevels, 1);
  EXPECT_EQ(savedWood, std::vector<int>{board->collectedWood});
}

TEST_F(WinTest, TheLastSubLevelShowsTheWinScreenAndReportsLater) {
  std::vector<std::string> steps;
  board->isLastSubLevel = [] { return true; };
  board->showWinScreen = [&] { steps.push_back("screen"); };
  board->enableWinScreenButtons = [&] { steps.push_back("buttons"); };
  // The stub has to call then() itself, because the board hands over the rest of its win steps
  // that way.
  board->reportWin = [&](bool interstitial, std::function<void()> then) {
    steps.push_back(interstitial ? "report+ad" : "report");
    then();
  };
  board->DoWin(true, true);
  EXPECT_EQ(steps, std::vector<std::string>{"screen"});
  Advance(0.6);
  EXPECT_EQ(steps, (std::vector<std::string>{"screen", "report+ad", "buttons"}));
  EXPECT_EQ(nextLevels, 0);
}

TEST_F(WinTest, ADestroyedBoardNeverRunsItsWinSteps) {
  board->DoWin(true, false);
  // The delayed steps are already pending here. Two seconds go past the 1.4 s by which they would
  // have run.
  engine::Object::Destroy(board->gameObject());
  Advance(2);
  EXPECT_EQ(nextLevels, 0);
  EXPECT_TRUE(savedWood.empty());
}

TEST_F(WinTest, OnlyTimeOutOpensTheMoreTimeOffer) {
  std::function<void(float, const std::string&)> buy;
  int opened = 0;
  board->openOutOfTime = [&](std::function<void(float, const std::string&)> callback) {
    ++opened;
    // Keeps the purchase callback so that the test can call it later, even after the board is
    // gone.
    buy = std::move(callback);
  };
  std::vector<std::string> currencies;
  std::vector<float> restarts;
  board->logGetMoreTime = [&](const std::string& currency) { currencies.push_back(currency); };
  board->restartTimer = [&](float seconds) { restarts.push_back(seconds); };

  board->Lose(LoseType::None);
  board->Lose(LoseType::TurnOut);
  EXPECT_EQ(opened, 0);
  board->Lose(LoseType::TimeOut);
  ASSERT_EQ(opened, 1);
  buy(30, "Coin");
  EXPECT_EQ(currencies, std::vector<std::string>{"Coin"});
  EXPECT_EQ(restarts, std::vector<float>{30});

  engine::Object::DestroyImmediate(board->gameObject());
  // A purchase may finish after the board was destroyed; the callback must then leave the timer
  // alone, so the count stays at 1.
  buy(30, "Coin");
  EXPECT_EQ(restarts.size(), 1u);
}

}  // namespace
}  // namespace game
