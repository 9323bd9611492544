#include "game/obstacles/SlicePlate.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/geometry/PathMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/Nail.h"
#include "game/editor/LevelDataParser.h"
#include "game/levels/LevelToolDataJson.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/BombObstacle.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/FanHolder.h"
#include "game/obstacles/KeyObstacle.h"
#include "game/board/NailHole.h"
#include "game/obstacles/SawLevelTest.h"

namespace game {
namespace {

using engine::Vec2;
using samples::Placement;
using SlicePlateTest = sawtest::SawLevelTest;

// A bomb rides on the piece nearest to it once the saw has cut its plate.
TEST_F(SlicePlateTest, AfterTheCutEachBombGoesToThePieceNearestToIt) {
  LevelToolData level = sawtest::SawLevel();
  for (float x : {-0.4f, 2.0f}) {
    AddOnBombData bomb;
    bomb.bombTransformTool = Placement(x, 1);
    (*level.plateToolDatas)[0].addOn->push_back(LevelToolDataJson::Pack(bomb));
  }
  Start(level);
  ASSERT_TRUE(RunUntilEntered());
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  const auto bombs = engine::SceneManager::FindObjectsOfType<BombDesignHelper>(true);
  ASSERT_EQ(bombs.size(), 2u);
  for (const BombDesignHelper* bomb : bombs) {
    EXPECT_EQ(bomb->transform()->parent(), plate->transform()) << "the whole plate carries its bombs";
    EXPECT_EQ(bomb->parentPlate.Get(), plate);
  }

  Move({1.5f, -3}, {3, -5}, 0.1);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3));
  for (const BombDesignHelper* bomb : bombs) {
    const Plate* carrier = bomb->parentPlate.Get();
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(carrier, plate);
    EXPECT_EQ(bomb->transform()->parent(), carrier->transform());
    // The piece's outline holds the bomb's spot on the plank.
    const Vec2 local = carrier->transform()->InverseTransformPoint(bomb->transform()->position()).xy();
    const auto box = engine::geometry::PathBounds(carrier->plateCollider->GetPath(0));
    EXPECT_TRUE(local.x >= box.min.x && local.x <= box.max.x) << local.x;
  }
  EXPECT_NE(bombs[0]->parentPlate.Get(), bombs[1]->parentPlate.Get());
}

// The sawn plank with a fan at each end blowing right and, when asked, a bomb on its loose part: the
// nails hold the left piece, the right one falls once cut.
LevelToolData FannedSawLevel(bool withBomb) {
  LevelToolData level = sawtest::SawLevel();
  for (float x : {-2.5f, 2.5f}) {
    AddOnFanData fan;
    fan.fanTransformTool = Placement(x, 1);
    (*level.plateToolDatas)[0].addOn->push_back(LevelToolDataJson::Pack(fan));
  }
  if (withBomb) {
    AddOnBombData bomb;
    bomb.bombTransformTool = Placement(2.0f, 1);
    (*level.plateToolDatas)[0].addOn->push_back(LevelToolDataJson::Pack(bomb));
  }
  return level;
}

std::vector<FanHolder*> HoldersOn(const Plate& plate) {
  return plate.gameObject()->GetComponentsInChildren<FanHolder>(true);
}

// Each piece carries one holder with one fan, pushing the piece's own body, and no fan pushes the
// hidden whole plate. The piece without nails falls and drifts the way its fan blows.
void ExpectFansOnPieces(const SlicePlate& plate, const char* when) {
  SCOPED_TRACE(when);
  for (FanHolder* holder : engine::SceneManager::FindObjectsOfType<FanHolder>(true)) {
    if (holder->target && holder->target->gameObject() == plate.gameObject()) {
      EXPECT_FALSE(holder->gameObject()->activeInHierarchy()) << "a fan pushes the hidden plate";
    }
  }
  for (const auto& piece : plate.splitSplates) {
    const auto holders = HoldersOn(*piece);
    ASSERT_EQ(holders.size(), 1u) << "one holder on each piece";
    const FanHolder* holder = holders.front();
    EXPECT_TRUE(holder->gameObject()->activeInHierarchy());
    ASSERT_EQ(holder->fans.size(), 1u);
    ASSERT_NE(piece->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(holder->target.Get(), piece->GetComponent<engine::Rigidbody2D>()) << "the piece's body of now";
    EXPECT_FLOAT_EQ(holder->target->angularDrag(), FanHolder::AngularDrag);
    Vec2 push, at;
    EXPECT_TRUE(holder->StepPush(0.02f, push, at));
    EXPECT_GT(push.x, 0);
  }
}

Plate* LoosePiece(const SlicePlate& plate) {
  // The right piece has no nail: its outline lies right of the cut.
  for (const auto& piece : plate.splitSplates) {
    if (piece->plateCollider->bounds().center().x > 0.5f) return piece.Get();
  }
  return nullptr;
}

TEST_F(SlicePlateTest, AfterTheCutEachPieceHasTheFanNearestToItAndIsPushed) {
  Start(FannedSawLevel(false));
  ASSERT_TRUE(RunUntilEntered());
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(HoldersOn(*plate).size(), 1u) << "the whole plate's own holder";
  EXPECT_EQ(HoldersOn(*plate).front()->fans.size(), 2u);

  Move({1.5f, -3}, {3, -5}, 0);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3));
  ExpectFansOnPieces(*plate, "first cut");
  for (const auto& piece : plate->splitSplates) {
    const Vec2 fan = HoldersOn(*piece).front()->fans.front()->transform()->position().xy();
    EXPECT_EQ(fan.x < 0.5f, piece.Get() != LoosePiece(*plate)) << "the fan on its own side of the cut";
  }
  Plate* loose = LoosePiece(*plate);
  ASSERT_NE(loose, nullptr);
  const float x = loose->transform()->position().x;
  RunFor(0.4);
  EXPECT_GT(loose->transform()->position().x, x + 0.05f) << "the loose piece is blown right as it falls";
}

// An undone cut leaves the fans and the bomb on their pieces; cut again, nothing is mounted twice,
// the fans push the pieces' new bodies and the bomb still rides its piece, armed.
TEST_F(SlicePlateTest, CutUndoneAndCutAgainKeepsOneFanEachAndOneArmedBomb) {
  Start(FannedSawLevel(true));
  ASSERT_TRUE(RunUntilEntered());
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  const auto bombs = engine::SceneManager::FindObjectsOfType<BombDesignHelper>(true);
  ASSERT_EQ(bombs.size(), 1u);
  BombDesignHelper* bomb = bombs.front();

  Move({1.5f, -3}, {3, -5}, 0);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3));
  Plate* loose = LoosePiece(*plate);
  ASSERT_NE(loose, nullptr);
  ASSERT_EQ(bomb->parentPlate.Get(), loose);

  ASSERT_TRUE(Board()->Undo());
  RunFor(0.5);
  ExpectWhole(*plate);
  int pushing = 0;
  for (FanHolder* holder : engine::SceneManager::FindObjectsOfType<FanHolder>(false)) {
    Vec2 push, at;
    if (holder->StepPush(0.02f, push, at)) ++pushing;
    EXPECT_EQ(holder->target->gameObject(), plate->gameObject()) << "only the whole plate's fans show and push";
  }
  EXPECT_EQ(pushing, 1);
  EXPECT_EQ(bomb->transform()->parent(), loose->transform()) << "the bomb waits on its piece";
  EXPECT_TRUE(bomb->bombReal->gameObject()->activeInHierarchy());

  Move({1.5f, -3}, {3, -5}, 0);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 4));
  ExpectFansOnPieces(*plate, "second cut");
  const float x = loose->transform()->position().x;
  RunFor(0.4);
  EXPECT_GT(loose->transform()->position().x, x + 0.05f) << "the new body is pushed";
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<BombObstacle>(true).size(), 1u);
  EXPECT_EQ(bomb->parentPlate.Get(), loose);
  EXPECT_EQ(bomb->transform()->parent(), loose->transform());
  EXPECT_FALSE(bomb->bombReal->exploded);
  EXPECT_TRUE(bomb->bombReal->gameObject()->activeInHierarchy());
  EXPECT_TRUE(bomb->bombReal->IsIgnore(loose->gameObject()));
  EXPECT_TRUE(bomb->bombReal->IsIgnore(plate->gameObject()));
}

// The patch behind a bomb on a slice plate wears the colour of the first piece.
TEST_F(SlicePlateTest, ABombOnTheWholePlateTakesItsPatchColourFromTheFirstPiece) {
  Start(FannedSawLevel(true));
  ASSERT_TRUE(RunUntilEntered());
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  BombDesignHelper* bomb = engine::SceneManager::FindObjectOfType<BombDesignHelper>(true);
  ASSERT_NE(bomb, nullptr);
  ASSERT_EQ(bomb->parentPlate.Get(), plate);
  const engine::Color wood{0.2f, 0.6f, 0.3f, 1};
  plate->splitSplates.front()->mainRenderer->color = wood;
  bomb->UpdateColorAndLayer();
  const engine::Color patch = bomb->tempPlateSprite->color;
  EXPECT_FLOAT_EQ(patch.r, wood.r);
  EXPECT_FLOAT_EQ(patch.g, wood.g);
  EXPECT_FLOAT_EQ(patch.b, wood.b);
  EXPECT_EQ(bomb->tempPlateSprite->sortingLayerName, plate->mainRenderer->sortingLayerName);
}

// A bomb that blows the whole plate away takes the saw's work with it: the saw freed later cuts
// nothing, and no piece of the blown plate comes back onto the board.
TEST_F(SlicePlateTest, ASawWhosePlateABombBlewAwayBringsNoPiecesBack) {
  LevelToolData level = sawtest::SawLevel();
  PlateToolData dropper = PlateAt(0, 4, 3, 1.5f, 0);
  AddOnBombData bomb;
  bomb.bombTransformTool = Placement(0, 3.35f);
  dropper.addOn = std::vector<AddOnPlateData>{LevelToolDataJson::Pack(bomb)};
  level.plateToolDatas->push_back(dropper);
  level.nailToolDatas->push_back(NailAt(0, 4));
  Start(level);
  ASSERT_TRUE(RunUntilEntered());
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  enteredAt = engine::Time::UnscaledTime();

  Move({0, 4}, {3, -5}, 0);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3)) << "the bomb blows the plank away";
  ASSERT_EQ(Saw()->cutsDone(), 0);
  ASSERT_EQ(TimesCompleted(plate), 1);

  // The saw's nail goes to the hole the dropped plate's nail left.
  Move({1.5f, -3}, {0, 4}, 3);
  EXPECT_FALSE(Saw()->gameObject()->activeSelf()) << "the saw ran its line";
  EXPECT_EQ(Saw()->cutsDone(), 0);
  for (const auto& piece : plate->splitSplates) {
    EXPECT_FALSE(InPlay(piece.Get()));
    EXPECT_FALSE(piece->gameObject()->activeInHierarchy()) << "a piece of the blown plate shows";
    EXPECT_EQ(TimesCompleted(piece.Get()), 0);
  }
  EXPECT_EQ(TimesCompleted(plate), 1);
}

// A key under the plank lies under its pieces too: the cut by itself opens no lock, and the loose
// piece falls off the bubble it lay on.
TEST_F(SlicePlateTest, TheCutOfAPlateLyingOverAKeyOpensNoLock) {
  LevelToolData level = sawtest::SawLevel();
  HoleToolData locked = HoleAt(-3, 4.5f);
  locked.isLocked = true;
  locked.keyTransformData = Placement(1.5f, 1);
  level.holeToolDatas->push_back(locked);
  Start(level);
  ASSERT_TRUE(RunUntilEntered());
  enteredAt = engine::Time::UnscaledTime();
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  const KeyObstacle* key = engine::SceneManager::FindObjectOfType<KeyObstacle>(true);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->lockHole->isLocked);

  Move({1.5f, -3}, {3, -5}, 0);
  ASSERT_TRUE(RunUntil([&] { return !plate->gameObject()->activeSelf(); }, 3));
  RunFor(1);
  EXPECT_TRUE(key->lockHole->isLocked) << "the loose piece fell off the bubble it lay on";
  EXPECT_FALSE(key->activated);

  // The undo puts the whole plate back where it lay; nothing came onto the bubble.
  ASSERT_TRUE(Board()->Undo());
  RunFor(1);
  ExpectWhole(*plate);
  EXPECT_TRUE(key->lockHole->isLocked) << "the undone cut opened the lock";
  EXPECT_FALSE(key->activated);
}

// levels/ObstaclesTogether.json: the cut drops the bomb's piece onto the blue plate below, which the
// bomb blows away with its nail. Undone, the board is whole again and the same move does it all again.
TEST_F(SlicePlateTest, ABlastAfterTheCutIsUndoneWithTheCutAndHappensAgain) {
  StartFile("levels/ObstaclesTogether.json");
  ASSERT_TRUE(RunUntilEntered());
  enteredAt = engine::Time::UnscaledTime();
  SlicePlate* plate = Sawn();
  ASSERT_NE(plate, nullptr);
  BombDesignHelper* bomb = engine::SceneManager::FindObjectOfType<BombDesignHelper>(true);
  ASSERT_NE(bomb, nullptr);
  Plate* target = nullptr;
  for (const auto& p : Board()->plates) {
    if (p.Get() != plate) target = p.Get();
  }
  ASSERT_NE(target, nullptr);
  const Vec2 targetAt = target->transform()->position().xy();
  const auto targetNails = [&] {
    int n = 0;
    for (Nail* nail : engine::SceneManager::FindObjectsOfType<Nail>(false)) {
      if (Vec2::Distance(nail->transform()->position().xy(), targetAt) < 0.1f) ++n;
    }
    return n;
  };
  ASSERT_EQ(targetNails(), 1);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Move({3, 0.5f}, {-3, 4.8f}, 0);
    ASSERT_TRUE(RunUntil([&] { return bomb->bombReal->exploded; }, 4));
    RunFor(0.2);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_FALSE(InPlay(target));
    EXPECT_EQ(targetNails(), 0) << "its nail went with it";
    EXPECT_NE(bomb->parentPlate.Get(), plate) << "the bomb rode a piece";
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<BombObstacle>(true).size(), 1u);
    RunFor(0.6);
    if (round == 2) break;

    ASSERT_TRUE(Board()->Undo());
    RunFor(0.5);
    ExpectWhole(*plate);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    EXPECT_TRUE(InPlay(target));
    EXPECT_LT(Vec2::Distance(target->transform()->position().xy(), targetAt), 0.05f);
    EXPECT_EQ(targetNails(), 1);
    EXPECT_FALSE(bomb->bombReal->exploded);
    EXPECT_TRUE(bomb->bombReal->gameObject()->activeInHierarchy());
  }
  EXPECT_EQ(TimesCompleted(target), 1) << "a plate pays once";
}

// The generated board still writes the saw as the description gave it.
TEST_F(SlicePlateTest, AGeneratedBoardWritesItsSawBackAsItWasRead) {
  // Nails at both ends hold the plank still: it only settles onto them, as every written plate does.
  StartSawLevel({.edgeStart = {0.4f, 2.3f}, .edgeEnd = {0.65f, -0.25f}, .nails = {{-2, 1}, {2, 1}}});
  const LevelDataParser* parser = engine::SceneManager::FindObjectOfType<LevelDataParser>();
  ASSERT_NE(parser, nullptr);
  const LevelToolData written = parser->Collect();
  ASSERT_TRUE(written.plateToolDatas);
  ASSERT_EQ(written.plateToolDatas->size(), 1u) << "the pieces are not written as plates";
  const PlateToolData& plank = written.plateToolDatas->front();
  ASSERT_TRUE(plank.addOn);
  ASSERT_EQ(plank.addOn->size(), 1u);
  AddOnSawData saw;
  std::string error;
  ASSERT_TRUE(LevelToolDataJson::Unpack(plank.addOn->front(), saw, &error)) << error;
  ASSERT_TRUE(saw.edgePoint);
  ASSERT_EQ(saw.edgePoint->size(), 2u);
  const auto near = [](const TransformToolData& t, Vec2 at) {
    return t.position && t.position->size() == 2 && Vec2::Distance({(*t.position)[0], (*t.position)[1]}, at) < 0.1f;
  };
  EXPECT_TRUE(near((*saw.edgePoint)[0], {0.4f, 2.3f}));
  EXPECT_TRUE(near((*saw.edgePoint)[1], {0.65f, -0.25f}));
  ASSERT_TRUE(saw.saw);
  EXPECT_TRUE(near(*saw.saw, {1.5f, -3})) << "the blade's resting place, not where a saw flew";

  // Read back, the description builds the same saw again.
  LevelToolData again;
  ASSERT_TRUE(LevelToolDataJson::FromText(LevelToolDataJson::ToText(written), again, &error)) << error;
  Restart();
  Start(again);
  ASSERT_TRUE(RunUntilEntered());
  ASSERT_NE(Sawn(), nullptr);
  ASSERT_NE(Saw(), nullptr);
  EXPECT_LT(Vec2::Distance(Saw()->transform()->position().xy(), {1.5f, -3}), 0.1f);
}

}  // namespace
}  // namespace game
