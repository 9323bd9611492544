#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "content/LevelSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/board/NailHole.h"
#include "game/board/PlateGameController.h"
#include "game/board/UndoController.h"
#include "game/effects/SoundController.h"
#include "game/obstacles/SawObstacle.h"
#include "game/obstacles/SlicePlate.h"
#include "support/ComposedGameTest.h"

namespace content {
namespace {

// The saw level of the test data in the whole game: sound, the level screen's undo button and the
// real touch path.
class SawGame : public testing_support::ComposedGameTest {
 protected:
  // The play button takes the game from the main menu into its first level; the saw level then
  // takes that level's place.
  void StartSawLevel() {
    Run("wait 1\ntap PlayButton\nwait 0.5\ntap PopupSelectBoosterPreLevel/PlayButton\nwait 3\nexpect level Level 1-1\n");
    std::string bytes, error;
    ASSERT_TRUE(ReadLevelFile(std::filesystem::path(PLANKDROP_TEST_DATA_DIR) / "levels/SawCut.json", bytes, &error))
        << error;
    StartDescriptionLevel(bytes, "Saw test");
    Run("wait 3\n");
    ASSERT_NE(Saw(), nullptr);
    ASSERT_NE(Sawn(), nullptr);
  }
  // Runs the game until `done`, at most `seconds`; true when `done` held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double limit = engine::Time::UnscaledTime() + seconds;
    app->Run(-1, [&] { return done() || engine::Time::UnscaledTime() > limit; });
    return done();
  }
  static game::SawObstacle* Saw() { return engine::SceneManager::FindObjectOfType<game::SawObstacle>(true); }
  static game::SlicePlate* Sawn() { return engine::SceneManager::FindObjectOfType<game::SlicePlate>(true); }
  static bool Sawing() { return Saw()->animationState() == game::SawObstacle::SawingState; }
  // The move that frees the saw's hole: its nail goes to the free hole at the table's foot.
  static constexpr const char* FreeTheSaw = "tapworld 1.5 -3\nwait 0.3\ntapworld 3 -5\n";
};

TEST_F(SawGame, TheSawSoundsWhileItCutsAndTheUndoButtonPutsTheCutBack) {
  StartSawLevel();
  game::SawObstacle* saw = Saw();
  game::SlicePlate* plate = Sawn();
  Run(FreeTheSaw);
  ASSERT_TRUE(RunUntil(Sawing, 2));
  EXPECT_TRUE(saw->sawSfx->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 2));
  EXPECT_FALSE(saw->sawSfx->isPlaying()) << "the sound stops with the cut";
  EXPECT_FALSE(saw->gameObject()->activeSelf());

  Run("wait 1\ntap UndoButton\nwait 0.5\nexpect nail at 1.5 -3\nexpect hole at 3 -5\n");
  EXPECT_TRUE(plate->gameObject()->activeSelf());
  EXPECT_TRUE(saw->gameObject()->activeSelf());
  EXPECT_FALSE(saw->activated);
  EXPECT_FALSE(saw->sawSfx->isPlaying());
  for (const auto& piece : plate->splitSplates) EXPECT_EQ(piece->transform()->parent(), plate->transform());
  const game::PlateGameController* board = game::PlateGameController::Instance();
  ASSERT_NE(board, nullptr);
  EXPECT_NE(std::find(board->plates.begin(), board->plates.end(), plate), board->plates.end())
      << "the whole plate is back in play";

  // Armed again: the same move cuts it again.
  Run(FreeTheSaw);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3));
  EXPECT_EQ(saw->cutsDone(), 2);
}

TEST_F(SawGame, WithSoundEffectsOffTheSawCutsInSilence) {
  StartSawLevel();
  game::SoundController* sound = game::SoundController::Instance();
  ASSERT_NE(sound, nullptr);
  if (sound->isSFXOn()) sound->SwitchSFX();
  Run(FreeTheSaw);
  ASSERT_TRUE(RunUntil(Sawing, 2));
  EXPECT_FALSE(Saw()->sawSfx->isPlaying());
  ASSERT_TRUE(RunUntil([] { return !Sawn()->gameObject()->activeSelf(); }, 2));
}

// A move after the cut is taken back for the pieces too: they are tracked like any plate.
TEST_F(SawGame, AMoveAfterTheCutIsUndoneForThePieces) {
  StartSawLevel();
  game::SlicePlate* plate = Sawn();
  Run(FreeTheSaw);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3));
  Run("wait 1\n");
  // The loose piece has fallen out of the board by now; the other hangs on two nails.
  game::Plate* held = nullptr;
  for (const auto& piece : plate->splitSplates) {
    if (piece->gameObject()->activeInHierarchy()) held = piece.Get();
  }
  ASSERT_NE(held, nullptr);
  const engine::Vec3 hanging = held->transform()->position();
  const float turned = held->transform()->rotation();
  // Its second nail goes to the saw's empty hole: the piece swings on the one left.
  Run("tapworld -1 1\nwait 0.3\ntapworld 1.5 -3\nwait 1.5\n");
  ASSERT_GT(engine::Vec3::Distance(held->transform()->position(), hanging), 0.3f) << "the piece swung down";

  Run("tap UndoButton\nwait 0.5\nexpect nail at -1 1\n");
  EXPECT_LT(engine::Vec3::Distance(held->transform()->position(), hanging), 0.05f);
  const float off = std::fmod(std::fabs(held->transform()->rotation() - turned), 360.0f);
  EXPECT_LT(std::min(off, 360.0f - off), 1.0f);
  EXPECT_FALSE(plate->gameObject()->activeSelf()) << "the cut before that move stays";
}

}  // namespace
}  // namespace content
