/*
 * Plays the first level through scripted taps and checks what an undo gives back and what it
 * costs. A move is two taps, one on a nail and one on a hole; tests record the board as a list of
 * pieces, undo, and compare a fresh list with the recorded one. Beside the board they follow two
 * separate counts: the steps that can be taken back, held by the undo controller, and the stock of
 * undos in the save, which starts at 3 here. Entering the level must come first, because the
 * helpers look up objects that live in the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/board/Plate.h"
#include "game/board/PlateGameController.h"
#include "game/board/UndoController.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/screens/UndoButton.h"
#include "support/ComposedGameTest.h"

namespace content {
namespace {

using engine::Vec3;

// Level 1-1: two upright plates, each on a nail at its foot (y -4.65) and one higher up (y 1.55);
// free holes at (-3.2, 4.65) and (3.2, 4.65).
constexpr const char* EnterFirstLevel =
    "wait 1\n"
    "tap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\n"
    "wait 3\n"
    "expect level Level 1-1\n";

// One nail or plate as the player sees it.
struct Piece {
  std::string name;
  Vec3 position;
  float rotation = 0;
  int layer = 0;
  bool active = false;
  const game::NailHole* hole = nullptr;  // nails only
};

// Lookups that return a reference throw when the object is missing, since a fatal GoogleTest
// assertion can only be used in a function returning void; GoogleTest reports the exception as a
// failure of that test.
class UndoGame : public testing_support::ComposedGameTest {
 protected:
  // A move from one hole to another, and time for the plates to answer it.
  void Move(float fromX, float fromY, float toX, float toY, double settle = 1) {
    // The pause between the taps gives the nail time to lift before the hole is tapped. Moving
    // from (-1.6, -4.65) to (-3.2, 4.65) sends "tapworld -1.600000 -4.650000", a wait of 0.3,
    // "tapworld -3.200000 4.650000" and a wait of 1 second.
    Run("tapworld " + std::to_string(fromX) + " " + std::to_string(fromY) + "\nwait 0.3\ntapworld " +
        std::to_string(toX) + " " + std::to_string(toY) + "\nwait " + std::to_string(settle) + "\n");
  }

  // Nails come first, then plates, inactive ones included, so a plate that has left the board
  // keeps its place in the list and two lists can be compared index by index.
  static std::vector<Piece> Board() {
    std::vector<Piece> pieces;
    for (const game::Nail* nail : engine::SceneManager::FindObjectsOfType<game::Nail>(true)) {
      pieces.push_back({"nail", nail->transform()->position(), nail->transform()->rotation(), nail->gameObject()->layer(),
                        nail->gameObject()->activeSelf(), nail->currentNailHole.Get()});
    }
    for (const game::Plate* plate : engine::SceneManager::FindObjectsOfType<game::Plate>(true)) {
      pieces.push_back({"plate", plate->transform()->position(), plate->transform()->rotation(),
                        plate->gameObject()->layer(), plate->gameObject()->activeSelf(), nullptr});
    }
    return pieces;
  }
  static void ExpectSameBoard(const std::vector<Piece>& now, const std::vector<Piece>& before) {
    // Stops before the loop can index past the shorter list. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(before[i].name + " " + std::to_string(i));
      EXPECT_LT(Vec3::Distance(now[i].position, before[i].position), 0.01f);
      EXPECT_NEAR(now[i].rotation, before[i].rotation, 0.01f);
      EXPECT_EQ(now[i].layer, before[i].layer);
      EXPECT_EQ(now[i].active, before[i].active);
      // Compares the hole objects themselves, so a nail at the right spot but tied to another hole
      // still fails.
      EXPECT_EQ(now[i].hole, before[i].hole);
    }
  }

  // The running game's parts; a test that finds one missing stops there.
  static game::PlateGameController& BoardController() {
    game::PlateGameController* board = game::PlateGameController::Instance();
    if (!board) throw std::runtime_error("no board is live");
    return *board;
  }
  static int Steps() {
    const game::UndoController* undo = game::UndoController::Instance();
    // -1 stands for no controller and so cannot pass for an empty history, which is 0.
    return undo ? undo->Count() : -1;
  }
  static game::UndoButton& Button() {
    game::UndoButton* button = engine::SceneManager::FindObjectOfType<game::UndoButton>();
    if (!button) throw std::runtime_error("the level screen has no undo button");
    return *button;
  }
  static engine::Button& UndoPress() {
    engine::Button* press = Button().buttonComponent.Get();
    if (!press) throw std::runtime_error("the undo button cannot be pressed");
    return *press;
  }
  static bool ButtonPressable() { return UndoPress().IsInteractable(); }
  // Matches by x alone, within 0.5, and takes the first hit. That is enough in this level, whose
  // plates hang near x -1.6 and 1.6. Inactive plates are searched too, and null means none is
  // near.
  static game::Plate* PlateAt(float x) {
    for (game::Plate* plate : engine::SceneManager::FindObjectsOfType<game::Plate>(true)) {
      if (std::abs(plate->transform()->position().x - x) < 0.5f) return plate;
    }
    return nullptr;
  }
};

TEST_F(UndoGame, AnUndoPutsTheBoardBackAndTheShippedSolutionStillWins) {
  Run(EnterFirstLevel);
  EXPECT_FALSE(ButtonPressable()) << "no move yet";
  EXPECT_EQ(Steps(), 0);
  // The two taps are sent apart so that the board can be recorded between them, with the nail
  // already tapped but not yet moved. That is the state the undo is expected to restore.
  Run("tapworld -1.6 -4.65\nwait 0.3\n");
  const std::vector<Piece> before = Board();
  Run("tapworld -3.2 4.65\nwait 1\n");
  ASSERT_EQ(Steps(), 1);
  EXPECT_TRUE(ButtonPressable());

  Run("tap UndoButton\nwait 0.5\nexpect nail at -1.6 -4.65\nexpect UndoButton/Remain text=2\n");
  EXPECT_EQ(Steps(), 0);
  EXPECT_FALSE(ButtonPressable());
  ExpectSameBoard(Board(), before);
  EXPECT_EQ(Saved().undoRemain, 2);

  // Solving from the restored board shows that it is still playable, beyond merely looking the
  // same.
  Run("solve\nwait 4\nexpect level Level 1-2\n");
}

TEST_F(UndoGame, APlateBackFromTheBasketPaysNoSecondWood) {
  // Read before the level starts, so that the difference at the end covers everything this level
  // paid.
  const int woodBefore = Saved().wood;
  Run(EnterFirstLevel);
  game::Plate* left = PlateAt(-1.6f);
  ASSERT_NE(left, nullptr);
  Move(-1.6f, -4.65f, -3.2f, 4.65f);
  // With its foot nail already moved, taking the upper nail too leaves the plate nothing to hang
  // from. The longer wait gives it time to fall and leave the board.
  Move(-1.6f, 1.55f, 3.2f, 4.65f, 4);
  ASSERT_FALSE(left->gameObject()->activeSelf()) << "the freed plate left the board";
  const int earned = BoardController().collectedWood;
  ASSERT_GT(earned, 0);

  Run("tap UndoButton\nwait 0.5\n");
  EXPECT_TRUE(left->gameObject()->activeSelf());
  const auto& plates = BoardController().plates;
  EXPECT_NE(std::find(plates.begin(), plates.end(), left), plates.end()) << "back in play";
  // The plate hung midway between its nails: (1.55 + -4.65) / 2 = -1.55. Only the last move is
  // taken back, so it now hangs from the upper nail alone.
  EXPECT_LT(std::abs(left->transform()->position().y - -1.55f), 0.05f) << "back where it hung";

  Move(-1.6f, 1.55f, 3.2f, 4.65f, 4);
  EXPECT_FALSE(left->gameObject()->activeSelf());
  EXPECT_EQ(BoardController().collectedWood, earned) << "the second fall paid again";
  // Both upper holes now hold the left plate's nails, so the right plate's nails go into the holes
  // those nails left, at x -1.6.
  Move(1.6f, -4.65f, -1.6f, -4.65f);
  Run("tapworld 1.6 1.55\nwait 0.3\ntapworld -1.6 1.55\nwait 6\nexpect level Level 1-2\n");
  // The left plate's pay is subtracted once. Had its second fall paid again, the rest would
  // include that extra wood as well as the right plate's own.
  const int rightPlateWood = Saved().wood - woodBefore - earned;
  EXPECT_GE(rightPlateWood, game::PlateGameController::WoodMin);
  EXPECT_LT(rightPlateWood, game::PlateGameController::WoodMaxExclusive);
}

// Moves that free no plate: each plate keeps at least its upper nail.
TEST_F(UndoGame, ThreeStepsAreKeptAndTakenBackNewestFirst) {
  Run(EnterFirstLevel);
  Move(-1.6f, -4.65f, -3.2f, 4.65f, 1.5);
  // Recorded after the first move, not before it, because the step dropped later is that first one
  // and three undos can lead back only to here.
  const std::vector<Piece> afterFirst = Board();
  Move(1.6f, -4.65f, -1.6f, -4.65f);
  // The nail moved first goes on to the right plate's foot hole, which the move before has just
  // emptied; the fourth move then puts the other nail into the hole this one leaves.
  Move(-3.2f, 4.65f, 1.6f, -4.65f);
  Move(-1.6f, -4.65f, -3.2f, 4.65f);
  ASSERT_EQ(Steps(), 3) << "the oldest of four steps is dropped";
  EXPECT_EQ(Saved().undoRemain, 3);

  // Two presses in one frame take one step back, for one undo.
  const engine::Button& button = UndoPress();
  // Invoked directly, because scripted taps would let frames pass between the two presses.
  button.onClick.Invoke();
  button.onClick.Invoke();
  EXPECT_EQ(Steps(), 2);
  EXPECT_EQ(Saved().undoRemain, 2);

  Run("wait 0.5\ntap UndoButton\nwait 0.5\ntap UndoButton\nwait 0.5\n");
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(Saved().undoRemain, 0);
  ExpectSameBoard(Board(), afterFirst);
  EXPECT_FALSE(ButtonPressable());
}

TEST_F(UndoGame, AnUndoWithNothingToTakeBackOrNoStockCostsNothing) {
  Run(EnterFirstLevel);
  const std::vector<Piece> start = Board();
  Run("tap UndoButton\nwait 0.3\n");
  Button().OnClick();  // even past the greyed-out button
  EXPECT_EQ(Saved().undoRemain, 3);
  ExpectSameBoard(Board(), start);

  // The stock is changed behind the button's back, so CheckStatus has to be called for it to swap
  // the count for the plus sign.
  Saved().undoRemain = 0;
  Button().CheckStatus();
  Run("expect UndoButton/Plus visible\nexpect UndoButton/Remain hidden\n");
  Move(-1.6f, -4.65f, -3.2f, 4.65f);
  ASSERT_TRUE(ButtonPressable()) << "a press must say why nothing happens";
  Run("tap UndoButton\nwait 0.6\nexpect sound BUTTON_CLICK\nexpect PopupChooseCurrency visible\n"
      "expect PopupChooseCurrency/ContentText text=Get x3 Undo\n");
  // Asking for more undos must leave both counts alone: the move can still be taken back and the
  // stock stays at 0.
  EXPECT_EQ(Steps(), 1) << "the offer takes nothing back by itself";
  EXPECT_EQ(Saved().undoRemain, 0);
}

TEST_F(UndoGame, TheUndoStockIsSavedAtOnceAndOutlastsARestart) {
  Run(EnterFirstLevel + std::string("expect UndoButton/Remain text=3\n"));
  Move(-1.6f, -4.65f, -3.2f, 4.65f);
  Run("tap UndoButton\nwait 0.3\n");
  // Read from the store while the game is still running, so a save made only on shutting down
  // would not be enough.
  const std::string stored = engine::KeyValueStore::GetString(std::string(game::PersistentValues::SaveKey));
  EXPECT_NE(stored.find("\"undoRemain\":2"), std::string::npos) << stored;

  ShutDown();
  Boot();
  // The game has been booted again, so the 2 on the button has to come from the stored save and
  // not from memory.
  Run(EnterFirstLevel + std::string("expect UndoButton/Remain text=2\n"));
  EXPECT_EQ(Saved().undoRemain, 2);
}

// Developer mode undoes without end, and the player's saved stock is neither raised nor spent by it.
TEST_F(UndoGame, DeveloperModeNeverWritesItsStockIntoTheSave) {
  game::GameConfigController::isTestMode = true;
  Run(EnterFirstLevel);
  Move(-1.6f, -4.65f, -3.2f, 4.65f);
  Run("tap UndoButton\nwait 0.3\n");
  // The flag is static and would carry over into later tests. It is cleared before the checks, so
  // the saved stock is read in normal mode.
  game::GameConfigController::isTestMode = false;
  EXPECT_EQ(Steps(), 0) << "the undo was made";
  const std::string stored = engine::KeyValueStore::GetString(std::string(game::PersistentValues::SaveKey));
  EXPECT_NE(stored.find("\"undoRemain\":3"), std::string::npos) << stored;
  EXPECT_EQ(Saved().undoRemain, 3);
}

}  // namespace
}  // namespace content
